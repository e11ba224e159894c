#!/usr/bin/env bash
# The libraries of the installation medium against its programs: every library a program, a library or
# a Qt plugin of the medium needs is either on the medium, under the name the loader asks for, or one a
# desktop has (the rule, one pattern a line); nothing the rule calls the desktop's is carried; the
# medium's libraries and plugins are the ones collected (the manifest); the plugins the programs load
# are there, each in the folder of its category, with every other plugin Qt keeps in that folder; and
# the loader, asked for the medium's programs as they run from the medium and for the installed ones and
# the plugins on the installed folders, finds every carried library on the medium.
# Usage: bibliotecas_midia.sh <medium folder> <manifest> <rule>
set -euo pipefail
media=$(readlink -f "$1")
manifest=$2
rule=$3
fail() { echo "FAIL: $*" >&2; exit 1; }
failures=0
problem() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

on_desktop() { grep -Eqf "$rule" <<<"$1"; }
needed() { readelf -d "$1" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'; }
soname() { readelf -d "$1" | sed -n 's/.*(SONAME).*\[\(.*\)\]/\1/p'; }

[ -s "$rule" ] || fail "no rule in $rule"
libraries=()
for folder in RunTime Shared WinSys; do
  for file in "$media/$folder"/*; do
    [ -f "$file" ] && libraries+=("$file")
  done
done
[ "${#libraries[@]}" -gt 0 ] || fail "no library on the medium"
plugins=()
while IFS= read -r -d '' file; do
  plugins+=("$file")
done < <(find "$media/RunTime/plugins" -type f -print0 2>/dev/null | sort -z)
[ "${#plugins[@]}" -gt 0 ] || fail "no Qt plugin on the medium"

# The medium holds exactly what was collected.
diff <(for f in "${libraries[@]}" "${plugins[@]}"; do echo "${f#"$media"/}"; done | sort) <(cut -d' ' -f1 "$manifest" | sort) ||
  fail "the medium's libraries differ from the collection (< medium, > manifest)"

declare -A carried=()
for file in "${libraries[@]}"; do
  name=${file##*/}
  carried[$name]=${file#"$media"/}
  on_desktop "$name" && problem "$name is carried, but the rule says a desktop has it"
  # The loader asks for a library by its SONAME; the platform plugin is loaded by its path.
  so=$(soname "$file")
  [ -z "$so" ] || [ "$so" = "$name" ] || problem "${file#"$media"/} is not named as the loader asks for it ($so)"
done
for lib in libQt6Core.so.6 libQt6Gui.so.6 libQt6Widgets.so.6 libQt6DBus.so.6 libQt6XcbQpa.so.6 \
  libsqlite3.so.0 libicuuc.so.72 libdouble-conversion.so.3 libpcre2-16.so.0 libmd4c.so.0 libb2.so.1 libjpeg.so.62; do
  [ -n "${carried[$lib]:-}" ] || problem "$lib is not on the medium"
done
[ "${carried[libQt6Core.so.6]:-}" = RunTime/libQt6Core.so.6 ] || problem "Qt is not in RunTime/"
[ "${carried[libsqlite3.so.0]:-}" = Shared/libsqlite3.so.0 ] || problem "SQLite is not in Shared/"
[ "${carried[libicuuc.so.72]:-}" = WinSys/libicuuc.so.72 ] || problem "ICU is not in WinSys/"

# The plugins the programs load where Qt is installed (the platform, the pictures, dead keys, https,
# printing), each in the folder of its category, and no platform but the desktop's.
for plugin in platforms/libqxcb.so imageformats/libqjpeg.so imageformats/libqico.so imageformats/libqgif.so \
  platforminputcontexts/libcomposeplatforminputcontextplugin.so tls/libqopensslbackend.so \
  printsupport/libcupsprintersupport.so; do
  [ -f "$media/RunTime/plugins/$plugin" ] || problem "the plugin $plugin is not on the medium"
done
[ "$(ls "$media/RunTime/plugins/platforms")" = libqxcb.so ] || problem "platforms other than xcb are carried"
# Every plugin Qt keeps in the folder of a carried category is carried (Qt loads them all from there).
while read -r file _ source; do
  [[ $file == RunTime/plugins/* ]] || continue
  category=${file#RunTime/plugins/}
  category=${category%%/*}
  [ "$category" = platforms ] && continue
  for other in "$(dirname "$source")"/*.so; do
    [ -f "$media/RunTime/plugins/$category/${other##*/}" ] ||
      problem "${other##*/} of Qt's $category is not on the medium"
  done
done <"$manifest"
for plugin in "${plugins[@]}"; do
  on_desktop "${plugin##*/}" && problem "${plugin#"$media"/} is carried, but the rule says a desktop has it"
done

# Every binary of the medium needs only what the medium carries or a desktop has.
binaries=("$media/ZEVInstall" "$media/Pede" "$media/App/ZEV7KQ" "$media/App/Desinstalador" "$media/App/Update"
  "${libraries[@]}" "${plugins[@]}")
for binary in "${binaries[@]}"; do
  [ -f "$binary" ] || continue
  while IFS= read -r name; do
    [ -n "${carried[$name]:-}" ] || on_desktop "$name" ||
      problem "${binary#"$media"/} needs $name, which is neither on the medium nor a desktop's"
  done < <(needed "$binary")
done

# What the loader finds: every carried library on the medium, nothing missing. The medium's programs
# as they are (their RPATH); the installed programs and the plugin with the medium's folders in the
# library path, as the installed ones have the system and DAO folders.
resolves_to_medium() {
  local listing name path
  listing=$("$@") || problem "ldd failed for ${*: -1}"
  grep -q 'not found' <<<"$listing" && problem "${*: -1}: $(grep 'not found' <<<"$listing" | tr -s ' \t' ' ')"
  while read -r name _ path _; do
    [ -n "${carried[$name]:-}" ] || continue
    [ "$(readlink -f "$path")" = "$media/${carried[$name]}" ] ||
      problem "${*: -1}: $name resolves to $path, not the medium's copy"
  done <<<"$listing"
  return 0
}
for program in ZEVInstall Pede; do
  [ -f "$media/$program" ] && resolves_to_medium env -u LD_LIBRARY_PATH ldd "$media/$program"
done
folders=$media/RunTime:$media/Shared:$media/WinSys
for binary in "$media/App/ZEV7KQ" "$media/App/Desinstalador" "$media/App/Update" "${plugins[@]}"; do
  [ -f "$binary" ] && resolves_to_medium env LD_LIBRARY_PATH="$folders" ldd "$binary"
done

[ "$failures" = 0 ] || fail "$failures problems"
echo "PASS: ${#libraries[@]} libraries and ${#plugins[@]} plugins, every need met"
