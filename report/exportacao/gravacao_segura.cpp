/*
 * Writes a file so that the destination is replaced only once the caller's writer has finished.
 * The writer fills a temporary file beside the destination, which is then renamed over it.
 * Failures, from a missing folder to the writer's own runtime errors, are reported as ErroGravacao
 * naming the destination.
 */
#include "gravacao_segura.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace report {

void GravaPorTemporario(const QString& destino,
                        const std::function<void(const QString& temporario)>& escreve) {
    const QFileInfo info(destino);
    const QDir pasta = info.absoluteDir();
    if (!pasta.exists())
        throw ErroGravacao(QStringLiteral("A pasta \"%1\" não existe.")
                               .arg(QDir::toNativeSeparators(pasta.path())));
    if (info.isDir())
        throw ErroGravacao(QStringLiteral("\"%1\" é uma pasta, não um arquivo.")
                               .arg(QDir::toNativeSeparators(destino)));
    // Created in the destination's own folder, so the final rename stays within one file system.
    QTemporaryFile temporario(
        pasta.filePath(QStringLiteral(".") + info.fileName() + QStringLiteral(".XXXXXX")));
    if (!temporario.open())
        throw ErroGravacao(QStringLiteral("Sem permissão para gravar na pasta \"%1\".")
                               .arg(QDir::toNativeSeparators(pasta.path())));
    // Closed so the writer can open it by name; the object still owns the file and deletes it if
    // anything below throws.
    temporario.close();
    try {
        escreve(temporario.fileName());
    } catch (const ErroGravacao& e) {
        throw ErroGravacao(QStringLiteral("Não foi possível gravar \"%1\": %2.")
                               .arg(QDir::toNativeSeparators(destino), e.mensagem()));
    } catch (const std::runtime_error& e) {
        throw ErroGravacao(
            QStringLiteral("Não foi possível gravar \"%1\": %2.")
                .arg(QDir::toNativeSeparators(destino), QString::fromUtf8(e.what())));
    }
    // The temporary is private to its owner; the report is an ordinary file.
    temporario.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                              QFileDevice::ReadGroup | QFileDevice::ReadOther);
    // rename() replaces an existing file in one step.
    if (std::rename(QFile::encodeName(temporario.fileName()).constData(),
                    QFile::encodeName(info.absoluteFilePath()).constData()) != 0)
        throw ErroGravacao(QStringLiteral("Não foi possível gravar \"%1\": %2.")
                               .arg(QDir::toNativeSeparators(destino),
                                    QString::fromLocal8Bit(std::strerror(errno))));
    // Auto-removal is turned off only after a successful rename, since the name has moved; on any
    // earlier failure the temporary is deleted.
    temporario.setAutoRemove(false);
}

} // namespace report
