#pragma once

#include <QString>
#include <optional>

// Where the store's INI file may be read and written, decided before QSettings opens anything.
// QSettings opens its file for reading without a second thought, so a FIFO there blocks the
// program for ever, and it saves by renaming a new file over the target of any link, so a device
// node that the store's file leads to would be replaced by the records. Only a regular file, or
// a missing one that may be created, is ever handed on.
namespace dvReg {

// The path to hand QSettings for the store file at location (an absolute path, tidied of "." and
// ".." as text, as QSettings does):
// - location itself when it is a regular file, or when nothing is there yet (the first start
//   makes the file and its folders);
// - when location is a symbolic link, or a chain of them, the regular file the chain ends at, or
//   the missing file it names in a folder that only the user can change (owned by the effective
//   user, writable by neither group nor others), so that a link into a dotfiles folder keeps
//   working and the file keeps its place. Its folder is spelled without links, so that QSettings'
//   own tidying of ".." cannot lead anywhere else.
// Nothing when location is, or leads to, anything else: a device, FIFO, socket or folder, a
// missing file in someone else's folder or in no folder at all, a loop of links. Looks at the
// file system only through lstat, stat, readlink and realpath: nothing is opened or created.
std::optional<QString> UsableStoreFile(const QString& location);

// True when file is a regular file or there is nothing at file, so that saving there follows no
// link and replaces no special file. Checked again just before a write, because the file system
// may have changed since UsableStoreFile looked.
bool HoldsRegularFileOrNothing(const QString& file);

}  // namespace dvReg
