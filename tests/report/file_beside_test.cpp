// Files the library replaces stay as the user had them: their mode, their
// links, the device or pipe they are, and nothing left beside them.
#include "report/file_beside.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace rpt;

namespace {

QByteArray contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

void writeText(const QString& target, const QByteArray& text) {
    writeWhole(target, [&](const QString& path) { writeFileBytes(path, text); });
}

QStringList entries(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

mode_t modeOf(const QString& path) {
    struct stat st {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    return st.st_mode & 07777;
}

TEST(FileBeside, AReplacedFileKeepsItsModeAndItsLink) {
    QTemporaryDir dir;
    const QString real = dir.filePath("extrato.pdf");
    const QString link = dir.filePath("atalho.pdf");
    const QString relativeLink = dir.filePath("relativo.pdf");
    ASSERT_TRUE(QFile::link(real, link));
    ASSERT_TRUE(QFile::link("extrato.pdf", relativeLink));

    const mode_t modes[] = {0600, 0640, 0604};
    for (const mode_t mode : modes) {
        for (const QString& target : {real, link, relativeLink}) {
            SCOPED_TRACE(QString("%1 %2").arg(target).arg(mode, 0, 8).toStdString());
            writeText(real, "antes");
            ASSERT_EQ(::chmod(QFile::encodeName(real).constData(), mode), 0);

            writeText(target, "depois");

            EXPECT_EQ(contents(real), "depois");
            EXPECT_EQ(modeOf(real), mode);
            EXPECT_TRUE(QFileInfo(link).isSymLink());
            EXPECT_TRUE(QFileInfo(relativeLink).isSymLink());
            EXPECT_EQ(entries(dir.path()),
                      (QStringList{"atalho.pdf", "extrato.pdf", "relativo.pdf"}));
        }
    }

    // A link to a file not yet there: the file is made where the link points.
    const QString dangling = dir.filePath("futuro.pdf");
    ASSERT_TRUE(QFile::link(dir.filePath("novo.pdf"), dangling));
    writeText(dangling, "novo");
    EXPECT_TRUE(QFileInfo(dangling).isSymLink());
    EXPECT_EQ(contents(dir.filePath("novo.pdf")), "novo");
}

// A pipe, and the process's own descriptor (what `--output /dev/stdout` is
// when the shell redirected it to a file), are written where they stand.
TEST(FileBeside, PipesAndDescriptorsAreWrittenInPlace) {
    QTemporaryDir dir;
    const QString fifo = dir.filePath("saida.fifo");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QByteArray read;
    std::thread reader([&] {
        QFile f(fifo);
        if (f.open(QIODevice::ReadOnly))
            read = f.readAll();
    });
    writeText(fifo, "pelo cano");
    reader.join();
    EXPECT_EQ(read, "pelo cano");

    const QString redirected = dir.filePath("redirecionado.txt");
    writeText(redirected, "");
    const int fd = ::open(QFile::encodeName(redirected).constData(), O_WRONLY);
    ASSERT_GE(fd, 0);
    writeText(QStringLiteral("/dev/fd/%1").arg(fd), "pela saída");
    ::close(fd);
    EXPECT_EQ(contents(redirected), "pela saída");
    EXPECT_EQ(entries(dir.path()), (QStringList{"redirecionado.txt", "saida.fifo"}));
}

// A name near the system's limit of 255 bytes still leaves room for the
// temporary beside it.
TEST(FileBeside, ALongNameIsWritten) {
    QTemporaryDir dir;
    const QString target = dir.filePath(QString(240, 'a') + ".pdf");
    writeText(target, "longo");
    EXPECT_EQ(contents(target), "longo");
    EXPECT_EQ(entries(dir.path()).size(), 1);
}

// A run killed while it wrote leaves its temporary; the next write of the
// same target removes it, and leaves alone one that a live write holds.
TEST(FileBeside, TheNextWriteRemovesWhatAKilledRunLeft) {
    QTemporaryDir dir;
    const QString target = dir.filePath("relatorio.pdf");
    const QString other = dir.filePath("outro.pdf");
    writeText(target, "antigo");
    writeText(other, "outro");

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        writeWhole(target, [](const QString& path) {
            writeFileBytes(path, QByteArray(100000, 'x'));
            ::raise(SIGKILL);
        });
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(entries(dir.path()).size(), 3) << entries(dir.path()).join(' ').toStdString();

    FileBeside live(target); // a write under way in another window
    writeText(target, "novo");

    EXPECT_EQ(contents(target), "novo");
    EXPECT_EQ(contents(other), "outro");
    EXPECT_TRUE(QFileInfo::exists(live.fileName()));
    EXPECT_EQ(entries(dir.path()).size(), 3); // the two targets and the live one
}

} // namespace
