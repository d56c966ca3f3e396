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

QString systemError(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

namespace {

QString native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// Why nothing can be created beside the target, in the user's words.
QString whyNotBeside(const QString& target, int error) {
    const QFileInfo info(target);
    const QString folder = native(info.absolutePath());
    if (error == ENOENT || error == ENOTDIR)
        return QStringLiteral("a pasta \"%1\" não existe").arg(folder);
    if (error == EACCES || error == EPERM || error == EROFS)
        return QStringLiteral("sem permissão para gravar na pasta \"%1\"").arg(folder);
    return systemError(error);
}

// Creates a file of a free name beside the target; open(2) applies the
// user's umask to it.
int createBeside(const QString& target, std::string& path) {
    const QFileInfo info(target);
    if (info.isDir())
        throw FileWriteError(target, QStringLiteral("\"%1\" é uma pasta, não um arquivo")
                                         .arg(native(info.absoluteFilePath())));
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
            throw FileWriteError(target, whyNotBeside(target, errno));
    }
    throw FileWriteError(target, QStringLiteral("nenhum nome livre na pasta"));
}

// Data still in the system's buffers is what a full disk or a lost server
// refuses last: it is written out, and its failure seen, before the rename.
void syncFile(const char* path, const QString& target) {
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw FileWriteError(target, systemError());
    const bool synced = ::fsync(fd) == 0;
    const int error = errno;
    ::close(fd);
    if (!synced)
        throw FileWriteError(target, systemError(error));
}

template <typename Write> void writeReporting(const QString& target, Write&& write) {
    try {
        write();
    } catch (const FileWriteError& e) {
        throw FileWriteError(target, e.reason());
    } catch (const std::bad_alloc&) {
        throw FileWriteError(target, QStringLiteral("memória insuficiente"));
    } catch (const std::runtime_error& e) {
        throw FileWriteError(target, QString::fromUtf8(e.what()));
    }
}

} // namespace

FileWriteError::FileWriteError(const QString& reason)
    : std::runtime_error(reason.toStdString()), message_(reason), reason_(reason) {}

FileWriteError::FileWriteError(const QString& target, const QString& reason)
    : std::runtime_error(QStringLiteral("Não foi possível gravar \"%1\": %2.")
                             .arg(native(target), reason)
                             .toStdString()),
      message_(QString::fromStdString(what())), reason_(reason) {}

FileWriteError::FileWriteError(Worded, const QString& message, const QString& reason)
    : std::runtime_error(message.toStdString()), message_(message), reason_(reason) {}

void writeAll(QIODevice& device, QByteArrayView data) {
    while (!data.isEmpty()) {
        const qint64 written = device.write(data.data(), data.size());
        if (written <= 0)
            throw FileWriteError(device.errorString());
        data = data.sliced(written);
    }
}

void writeFileBytes(const QString& path, QByteArrayView data) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        throw FileWriteError(file.errorString());
    writeAll(file, data);
    if (!file.flush())
        throw FileWriteError(file.errorString());
}

FileWriteError pdfWriteError(const QString& fileName, const QString& why) {
    return FileWriteError(FileWriteError::Worded{},
                          QStringLiteral("Não foi possível gravar o arquivo PDF \"%1\": %2")
                              .arg(native(fileName), why),
                          why);
}

FileBeside::FileBeside(const QString& target) : target_(target) {
    ::close(createBeside(target, path_));
}

FileBeside::~FileBeside() {
    if (!path_.empty())
        ::unlink(path_.c_str());
}

QString FileBeside::fileName() const {
    return QFile::decodeName(QByteArray::fromStdString(path_));
}

void FileBeside::replaceTarget() {
    syncFile(path_.c_str(), target_);
    if (::rename(path_.c_str(), QFile::encodeName(target_).constData()) != 0)
        throw FileWriteError(target_, systemError());
    path_.clear();
}

void writeWhole(const QString& target, const std::function<void(const QString& path)>& write) {
    const QFileInfo info(target);
    if (info.exists() && !info.isFile() && !info.isDir()) {
        writeReporting(target, [&] { write(target); });
        return;
    }
    FileBeside file(target);
    writeReporting(target, [&] { write(file.fileName()); });
    file.replaceTarget();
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
