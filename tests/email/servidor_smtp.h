#pragma once
// aiosmtpd (servidor_smtp.py) in a process of its own for one test, on a free
// port of localhost, stopped when it goes.
#include <QProcess>
#include <QString>
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace emailtest {

inline QString arquivoDeTeste(const char* arquivo) {
    return qEnvironmentVariable("DEMO_SOURCE_DIR") + QStringLiteral("/tests/email/") +
           QString::fromLatin1(arquivo);
}

// The system's Python, where python3-aiosmtpd installs.
inline const QString kPython = QStringLiteral("/usr/bin/python3");

// A port nobody listens on right now.
inline int PortaLivre() {
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t n = sizeof a;
    bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    getsockname(s, reinterpret_cast<sockaddr*>(&a), &n);
    close(s);
    return ntohs(a.sin_port);
}

class ServidorSmtp {
public:
    // modo: accept, refuse-sender, close-in-data (servidor_smtp.py); caixa: a maildir.
    ServidorSmtp(const QString& modo, const QString& caixa) : porta_(PortaLivre()) {
        p_.start(kPython,
                 {arquivoDeTeste("servidor_smtp.py"), QString::number(porta_), modo, caixa});
        if (!p_.waitForReadyRead(20000))
            ADD_FAILURE() << "SMTP server did not start: "
                          << p_.readAllStandardError().toStdString();
    }
    ~ServidorSmtp() {
        p_.kill();
        p_.waitForFinished(5000);
    }
    ServidorSmtp(const ServidorSmtp&) = delete;
    ServidorSmtp& operator=(const ServidorSmtp&) = delete;
    QString url() const { return QStringLiteral("smtp://127.0.0.1:%1").arg(porta_); }

private:
    int porta_;
    QProcess p_;
};

} // namespace emailtest
