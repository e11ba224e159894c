// Shortcuts in the user's application menu and on the desktop, written as freedesktop desktop entries.
//
// The setup programs name places as the shell's Programs folder sees them: a folder relative to the
// Programs folder, names separated by "\" or "/". Here the Programs folder is the user's application
// menu ($XDG_DATA_HOME/applications), a folder below it (a group, one level deep) is a submenu of that
// menu, and "..\..\Desktop" (the Desktop of the user's folder, two levels above Programs; any case) is
// the user's desktop folder (the XDG user folder DESKTOP). Any other place is none of the shell's here
// (other climbs, deeper folders, absolute paths, empty names, a caption holding a separator): a call
// naming it fails and touches nothing, so nothing outside these places is ever written or deleted.
//
// A shortcut is the file "<caption>.desktop" in its folder: an application entry when its target is
// an executable file, a link entry (a file URL) otherwise; the target must be an absolute path. Entries
// are written whole (never half a file) and executable, as desktops require, less the umask; what stood
// at an entry's name (a link included) is replaced, never written through, and the folders made for
// entries are never writable by group or others. A group "G" is the folder
// applications/G, a directory entry naming it and a menu file that merges it into the application
// menu as a submenu listing the group's entries (its category "X-G", blanks and accents dropped).
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace zev {

// Creates the group (the submenu) folder below the Programs folder; true when it exists afterwards.
bool fCreateShellFolder(const QString& group);

// Writes the shortcut caption in folder (relative to the Programs folder) to target, with arguments
// after it on the command line (split as Processos.h splits a command line); an existing shortcut of
// that caption is replaced. A shortcut in a group makes the group whole first. A program's shortcut
// starts it with the variables of ambiente ("NAME=value") in its environment.
bool fCreateShellLink(const QString& folder, const QString& caption, const QString& target,
                      const QString& arguments, const QStringList& ambiente = {});

// Deletes the shortcut path (relative to folder, itself relative to the Programs folder, the caption
// last); false when it does not exist or the place is not mapped.
bool fRemoveShellLink(const QString& folder, const QString& path);

// Takes the group out of the application menu when it holds no shortcut: its folder, its directory
// entry and its menu file. A group that still holds shortcuts stays whole.
bool removeGrupoShell(const QString& group);

// The file a shortcut caption in folder is written to; nothing when the place is not mapped.
std::optional<QString> arquivoDoAtalho(const QString& folder, const QString& caption);
// The files that merge the group into the application menu: its directory entry and its menu file.
QStringList arquivosDoGrupo(const QString& group);

// The folders the shortcuts of group are written in: the Programs folder, the group's folder, the
// folders of its directory entry and of its merged menu, and the desktop; those that cannot be named
// are left out.
QStringList pastasDosAtalhos(const QString& group);

}  // namespace zev
