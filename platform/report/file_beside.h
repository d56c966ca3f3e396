#pragma once
// Files written beside their target, so that the target appears whole or not
// at all, and the errors that name the target.
#include <QString>
#include <stdexcept>
#include <string>

namespace rpt {

// "Não foi possível gravar o arquivo PDF "<file>": <why>"
std::runtime_error pdfWriteError(const QString& fileName, const QString& why);

// A new file beside the target, removed unless it has replaced the target. It
// takes the user's usual permissions, as the target would.
class FileBeside {
public:
    explicit FileBeside(const QString& target);
    ~FileBeside();
    FileBeside(const FileBeside&) = delete;
    FileBeside& operator=(const FileBeside&) = delete;

    const char* path() const { return path_.c_str(); }
    void replaceTarget(); // renames the file over the target

private:
    QString target_;
    std::string path_;
};

// A scratch file in the target's folder, read and written by descriptor, with
// no name: nothing is left of it however the writing ends.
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
