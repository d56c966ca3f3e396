#include "file_beside.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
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

// The mark of a target's temporaries: a hash of its name, so that the
// temporary's name stays short (a name near the system's limit of 255 bytes
// still has room beside it) and the next write finds what a killed run left.
QString temporaryMark(const QString& fileName) {
    const QByteArray hash =
        QCryptographicHash::hash(QFile::encodeName(fileName), QCryptographicHash::Sha1);
    return QStringLiteral(".~%1.").arg(QString::fromLatin1(hash.left(4).toHex()));
}

constexpr QLatin1StringView kTemporaryEnd(".tmp");

// Removes the temporaries of `target` that no write holds: a run that was
// killed leaves its temporary unlocked (the lock goes with the process).
void removeStaleTemporaries(const QFileInfo& target) {
    const QDir folder = target.dir();
    const QString mark = temporaryMark(target.fileName());
    const QStringList names =
        folder.entryList({mark + QLatin1Char('*') + kTemporaryEnd}, QDir::Files | QDir::Hidden);
    for (const QString& name : names) {
        const QByteArray path = QFile::encodeName(folder.filePath(name));
        const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlink(path.constData());
        ::close(fd);
    }
}

// Creates a file of a free name beside the target, locked against the removal
// of stale temporaries; open(2) applies the user's umask to it.
int createBeside(const QString& target, const QString& shownAs, std::string& path) {
    const QFileInfo info(target);
    if (info.isDir())
        throw FileWriteError(shownAs, QStringLiteral("\"%1\" é uma pasta, não um arquivo")
                                          .arg(native(info.absoluteFilePath())));
    const QString mark = temporaryMark(info.fileName());
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray name = QFile::encodeName(
            info.dir().filePath(mark +
                                QStringLiteral("%1").arg(QRandomGenerator::global()->generate(), 8,
                                                         16, QLatin1Char('0')) +
                                kTemporaryEnd));
        const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::flock(fd, LOCK_EX);
            path = name.toStdString();
            return fd;
        }
        if (errno != EEXIST)
            throw FileWriteError(shownAs, whyNotBeside(target, errno));
    }
    throw FileWriteError(shownAs, QStringLiteral("nenhum nome livre na pasta"));
}

// A file that replaces another keeps what the user set on it: who may read a
// confidential statement, and whose it is where the system lets us say so.
void keepModeAndOwner(int fd, const QString& target) {
    struct stat old {};
    if (::stat(QFile::encodeName(target).constData(), &old) != 0 || !S_ISREG(old.st_mode))
        return;
    // The owner first: changing it clears the set-id bits the mode then restores.
    if (::fchown(fd, old.st_uid, old.st_gid) != 0)
        (void)!::fchown(fd, uid_t(-1), old.st_gid);
    ::fchmod(fd, old.st_mode & 07777);
}

// The folder's entry of a renamed file reaches the disk only with the folder.
void syncFolder(const QString& target) {
    const int fd = ::open(QFile::encodeName(QFileInfo(target).absolutePath()).constData(),
                          O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd); // file systems that cannot sync a folder keep the entry anyway
    ::close(fd);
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

QString resolvedTarget(const QString& target) {
    QFileInfo info(target);
    // A chain of links, dangling at its end or not; the system's own limit
    // on links in a path ends a loop.
    for (int hop = 0; hop < 40 && info.isSymLink(); ++hop)
        info = QFileInfo(info.symLinkTarget());
    return info.isSymLink() ? target : info.absoluteFilePath();
}

bool writtenInPlace(const QString& target) {
    // /dev/stdout and /dev/fd/N lead through /proc to whatever the process
    // has open there: a file the shell redirected to is written, not replaced.
    static const QRegularExpression descriptor(
        QStringLiteral("^/(dev/(stdout|stderr|fd/\\d+)|proc/(self|\\d+)/fd/\\d+)$"));
    if (descriptor.match(QFileInfo(target).absoluteFilePath()).hasMatch())
        return true;
    const QFileInfo info(resolvedTarget(target));
    return info.exists() && !info.isFile() && !info.isDir();
}

FileBeside::FileBeside(const QString& target, const QString& shownAs)
    : target_(target), shownAs_(shownAs.isEmpty() ? target : shownAs) {
    removeStaleTemporaries(QFileInfo(target));
    fd_ = createBeside(target, shownAs_, path_);
    keepModeAndOwner(fd_, target);
}

FileBeside::~FileBeside() {
    if (!path_.empty())
        ::unlink(path_.c_str());
    ::close(fd_);
}

QString FileBeside::fileName() const {
    return QFile::decodeName(QByteArray::fromStdString(path_));
}

void FileBeside::replaceTarget() {
    // Data still in the system's buffers is what a full disk or a lost server
    // refuses last: it is written out, and its failure seen, before the rename.
    if (::fsync(fd_) != 0)
        throw FileWriteError(shownAs_, systemError());
    if (::rename(path_.c_str(), QFile::encodeName(target_).constData()) != 0)
        throw FileWriteError(shownAs_, systemError());
    path_.clear();
    syncFolder(target_);
}

void writeWhole(const QString& target, const std::function<void(const QString& path)>& write) {
    if (writtenInPlace(target)) {
        writeReporting(target, [&] { write(target); });
        return;
    }
    FileBeside file(resolvedTarget(target), target);
    writeReporting(target, [&] { write(file.fileName()); });
    file.replaceTarget();
}

ScratchBeside::ScratchBeside(const QString& target) {
    std::string path;
    const QString near = writtenInPlace(target)
                             ? QDir(QDir::tempPath()).filePath(QStringLiteral("demonstrativo"))
                             : resolvedTarget(target);
    fd_ = createBeside(near, target, path);
    ::unlink(path.c_str());
}

ScratchBeside::~ScratchBeside() {
    ::close(fd_);
}

} // namespace rpt
