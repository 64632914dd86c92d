#include "StoreFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>

namespace dvReg {
namespace {

// The kernel's own limit: a longer chain counts as a loop.
constexpr int kMaxLinks = 40;

QByteArray FolderOf(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0) {
        return QByteArrayLiteral(".");
    }
    return slash == 0 ? QByteArrayLiteral("/") : path.left(slash);
}

QByteArray NameOf(const QByteArray& path) {
    return path.mid(path.lastIndexOf('/') + 1);
}

// Only the user can make, replace or remove names in such a folder, so nobody else can put
// something in the place of the file between the checks here and QSettings' own open.
bool IsUsersOwnFolder(const QByteArray& folder) {
    struct stat status {};
    return stat(folder.constData(), &status) == 0 && S_ISDIR(status.st_mode) &&
           status.st_uid == geteuid() && (status.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// What the link at path points to: relative targets count from the link's own folder, as the
// kernel reads them. Empty when the link cannot be read.
QByteArray LinkTarget(const QByteArray& path) {
    char target[PATH_MAX];
    const ssize_t length = readlink(path.constData(), target, sizeof target);
    if (length <= 0 || length == static_cast<ssize_t>(sizeof target)) {
        return QByteArray();
    }
    const QByteArray text(target, length);
    return text.startsWith('/') ? text : FolderOf(path) + '/' + text;
}

// path with its folder spelled as the kernel found it, free of links and of "." and "..".
// QSettings tidies ".." away as text, which after a linked folder names another place.
std::optional<QString> WithPhysicalFolder(const QByteArray& path) {
    const std::unique_ptr<char, decltype(&std::free)> folder(
        realpath(FolderOf(path).constData(), nullptr), &std::free);
    if (!folder) {
        return std::nullopt;
    }
    QByteArray physical(folder.get());
    if (!physical.endsWith('/')) {
        physical += '/';
    }
    return QFile::decodeName(physical + NameOf(path));
}

}  // namespace

std::optional<QString> UsableStoreFile(const QString& location) {
    // QSettings tidies the path as text before it opens it, so that is the file to look at.
    const QString tidied = QDir::cleanPath(location);
    QByteArray path = QFile::encodeName(tidied);
    for (int links = 0; links <= kMaxLinks; ++links) {
        struct stat status {};
        if (lstat(path.constData(), &status) != 0) {
            // Missing folders on the way are the first start's to make; anything else that fails
            // here would make QSettings fail too.
            if (errno != ENOENT) {
                return std::nullopt;
            }
            if (links == 0) {
                return tidied;
            }
            // A dangling link: its target is made only where nobody else decides what the name
            // will be by the time QSettings saves.
            if (NameOf(path).isEmpty() || !IsUsersOwnFolder(FolderOf(path))) {
                return std::nullopt;
            }
            return WithPhysicalFolder(path);
        }
        if (S_ISREG(status.st_mode)) {
            return links == 0 ? std::optional<QString>(tidied) : WithPhysicalFolder(path);
        }
        if (!S_ISLNK(status.st_mode)) {
            return std::nullopt;
        }
        path = LinkTarget(path);
        if (path.isEmpty()) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

bool HoldsRegularFileOrNothing(const QString& file) {
    struct stat status {};
    if (lstat(QFile::encodeName(file).constData(), &status) != 0) {
        return errno == ENOENT;
    }
    return S_ISREG(status.st_mode);
}

}  // namespace dvReg
