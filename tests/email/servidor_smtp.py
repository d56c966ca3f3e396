"""A real SMTP server on localhost for the mail tests (aiosmtpd).

usage: servidor_smtp.py PORT MODE MAILDIR
MODE: accept (each message saved in MAILDIR), refuse-sender (550 to MAIL FROM),
close-in-data (the connection dropped once the message's data arrives).
Prints "ready" on stdout once it listens; runs until killed.
"""
import mailbox
import sys
import time

from aiosmtpd.controller import Controller


class Handler:
    def __init__(self, mode, maildir):
        self.mode = mode
        self.box = mailbox.Maildir(maildir, create=True)

    async def handle_MAIL(self, server, session, envelope, address, mail_options):
        if self.mode == "refuse-sender":
            return "550 5.7.1 Remetente recusado pelo teste"
        envelope.mail_from = address
        envelope.mail_options.extend(mail_options)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        if self.mode == "close-in-data":
            server.transport.close()
            return "421 closing"
        self.box.add(envelope.original_content)
        return "250 Message accepted for delivery"


def main():
    port, mode, maildir = int(sys.argv[1]), sys.argv[2], sys.argv[3]
    controller = Controller(Handler(mode, maildir), hostname="127.0.0.1", port=port)
    controller.start()
    print("ready", flush=True)
    try:
        while True:
            time.sleep(3600)
    finally:
        controller.stop()


main()
