"""Reads the one message of a maildir as a mail client would and prints JSON:
the decoded subject, each body part's type and text, and the attachments
(saved in OUTDIR under their file names).

usage: le_mensagem.py MAILDIR OUTDIR
"""
import email
import email.policy
import json
import mailbox
import os
import sys

box = mailbox.Maildir(sys.argv[1], create=False)
keys = list(box.keys())
msg = email.message_from_bytes(box.get_bytes(keys[0]), policy=email.policy.default)
out = {"count": len(keys), "subject": str(msg["subject"]), "from": str(msg["from"]),
       "to": str(msg["to"]), "type": msg.get_content_type(), "bodies": {}, "attachments": []}
for part in msg.walk():
    if part.is_multipart():
        continue
    name = part.get_filename()
    if name:
        data = part.get_payload(decode=True)
        with open(os.path.join(sys.argv[2], name), "wb") as f:
            f.write(data)
        out["attachments"].append({"name": name, "type": part.get_content_type(),
                                   "size": len(data)})
    else:
        out["bodies"][part.get_content_type()] = part.get_content()
print(json.dumps(out))
