#pragma once
// Files written whole or not at all. A writer fills a new file beside the
// target, which takes the target's name only once it is complete and on disk;
// a failure leaves whatever stood under the name untouched and nothing beside
// it. Errors name the target in the user's words.
#include <QByteArrayView>
#include <QIODevice>
#include <QString>
#include <cerrno>
#include <functional>
#include <stdexcept>
#include <string>

namespace rpt {

// The system's words for an errno, in the user's language.
QString systemError(int error = errno);

// A file that cannot be written.
class FileWriteError : public std::runtime_error {
public:
    // The reason alone, as a writer knows it: writeWhole names the file.
    explicit FileWriteError(const QString& reason);
    // "Não foi possível gravar "<target>": <reason>."
    FileWriteError(const QString& target, const QString& reason);

    const QString& message() const { return message_; } // the user's
    const QString& reason() const { return reason_; }

private:
    friend FileWriteError pdfWriteError(const QString& fileName, const QString& why);
    struct Worded {};
    FileWriteError(Worded, const QString& message, const QString& reason);

    QString message_;
    QString reason_;
};

// "Não foi possível gravar o arquivo PDF "<file>": <why>"
FileWriteError pdfWriteError(const QString& fileName, const QString& why);

// Writes all of `data` to `device`. A disk that takes only part of a write
// (full, or past the process's limit on a file's size) reports no error for
// it: the next write of the rest fails with the system's reason, which the
// FileWriteError carries instead of Qt's "Unknown error". Open files
// unbuffered for it: a buffered file meets the short write only when it is
// flushed, where Qt has no reason to give.
void writeAll(QIODevice& device, QByteArrayView data);
// Writes `data` as the whole of the file at `path` (created or emptied first),
// through writeAll.
void writeFileBytes(const QString& path, QByteArrayView data);

// Where the bytes for `target` go: a symbolic link is followed to the file it
// names (the link stays a link, and its file gets the new contents).
QString resolvedTarget(const QString& target);
// True when `target` is written where it stands rather than replaced: a
// device, a pipe, the process's own descriptors (/dev/stdout, /dev/fd/N).
bool writtenInPlace(const QString& target);

// A new file beside the target, removed unless it has replaced the target. A
// new target takes the user's usual permissions; an existing one keeps its
// own, and its owner where the system allows. The temporary's name is short,
// whatever the target's, and marks it as the target's: one left by a run that
// was killed is removed by the next write of the same target. Throws
// FileWriteError when the target's folder is missing or closed to the user, or
// the target is a folder.
class FileBeside {
public:
    // `target` as resolvedTarget gives it; errors name `shownAs`.
    explicit FileBeside(const QString& target, const QString& shownAs = {});
    ~FileBeside();
    FileBeside(const FileBeside&) = delete;
    FileBeside& operator=(const FileBeside&) = delete;

    const char* path() const { return path_.c_str(); }
    QString fileName() const;
    // Puts the file, once on disk, in place of the target in one step, and
    // the folder's new entry on disk after it.
    void replaceTarget();

private:
    QString target_, shownAs_;
    std::string path_;
    int fd_ = -1; // locked while the file lives, so no other write removes it
};

// Calls `write` with the name of a new file beside `target`, then puts that
// file in place of the target. `write` reports its failures as FileWriteError
// (a reason) or std::runtime_error; every failure leaves as a FileWriteError
// naming `target`. A target written in place (writtenInPlace) gets `write`
// with its own name; a symbolic link gets its file replaced.
void writeWhole(const QString& target, const std::function<void(const QString& path)>& write);

// A scratch file in the target's folder (the system's temporary folder for a
// target written in place), read and written by descriptor, with no name:
// nothing is left of it however the writing ends.
class ScratchBeside {
public:
    explicit ScratchBeside(const QString& target);
    ~ScratchBeside();
    ScratchBeside(const ScratchBeside&) = delete;
    ScratchBeside& operator=(const ScratchBeside&) = delete;

    int fd() const { return fd_; }

private:
    int fd_ = -1;
};

} // namespace rpt
