#include "file_beside.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace rpt {

namespace {

QString systemError() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

// Creates a file of a free name beside the target; open(2) applies the
// user's umask to it.
int createBeside(const QString& target, std::string& path) {
    const QFileInfo info(target);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray name = QFile::encodeName(info.dir().filePath(
            QStringLiteral(".%1.%2.tmp")
                .arg(info.fileName())
                .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'))));
        const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            path = name.toStdString();
            return fd;
        }
        if (errno != EEXIST)
            throw pdfWriteError(target, systemError());
    }
    throw pdfWriteError(target, QStringLiteral("nenhum nome livre na pasta"));
}

} // namespace

std::runtime_error pdfWriteError(const QString& fileName, const QString& why) {
    return std::runtime_error(QStringLiteral("Não foi possível gravar o arquivo PDF \"%1\": %2")
                                  .arg(fileName, why)
                                  .toStdString());
}

FileBeside::FileBeside(const QString& target) : target_(target) {
    ::close(createBeside(target, path_));
}

FileBeside::~FileBeside() {
    if (!path_.empty())
        ::unlink(path_.c_str());
}

void FileBeside::replaceTarget() {
    if (::rename(path_.c_str(), QFile::encodeName(target_).constData()) != 0)
        throw pdfWriteError(target_, systemError());
    path_.clear();
}

ScratchBeside::ScratchBeside(const QString& target) {
    std::string path;
    fd_ = createBeside(target, path);
    ::unlink(path.c_str());
}

ScratchBeside::~ScratchBeside() {
    ::close(fd_);
}

} // namespace rpt
