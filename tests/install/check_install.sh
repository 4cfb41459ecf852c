#!/usr/bin/env bash
# The game installed as a player installs it: `make install` into a temporary DESTDIR,
# checked with the desktop's own validators, run from another folder and from a moved
# prefix; then the Debian package built from the same build, read back with dpkg-deb and
# checked by lintian.
#   check_install.sh <build folder> <source folder> <version>
set -euo pipefail

build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
version=$3
app_id=example.vornel.Vornel
icon_sizes=(16 22 24 32 48 64 128 256 512)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Width and height from a PNG's header, as "WxH".
png_size() {
  local bytes
  bytes=$(od -An -v -tu1 -j16 -N8 "$1" | tr -s ' \n' ' ')
  read -r w1 w2 w3 w4 h1 h2 h3 h4 <<<"$bytes"
  echo "$(((w1 << 24) | (w2 << 16) | (w3 << 8) | w4))x$(((h1 << 24) | (h2 << 16) | (h3 << 8) | h4))"
}

# A short real run on the dummy video driver: it must start, find every picture, and quit
# cleanly on SIGTERM, leaving its store in the data folder it was given.
run_briefly() {
  local program=$1 data=$work/data-$RANDOM
  local status=0
  (cd "$work/elsewhere" && XDG_DATA_HOME=$data SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
    timeout --preserve-status -s TERM 4 "$program" 2>"$work/run.log") || status=$?
  [ "$status" -eq 0 ] || fail "$program ended with status $status: $(cat "$work/run.log")"
  ! grep -Ei "missing|not where they belong" "$work/run.log" || fail "$program did not find its pictures"
  [ -f "$data/vornel/prefs.sqlite3" ] || fail "$program kept no store in its data folder"
}

mkdir -p "$work/elsewhere"

# --- make install into a DESTDIR, under a prefix of our choosing
prefix=/opt/vornel-check
DESTDIR=$work/root cmake --install "$build" --prefix "$prefix" >"$work/install.log"
root=$work/root$prefix
[ "$(cd "$work/root" && ls)" = opt ] || fail "install wrote outside its prefix: $(cd "$work/root" && ls)"
# The menu entry, the icon and the metainfo are all named after the application id.
for file in games/vornel share/applications/$app_id.desktop share/metainfo/$app_id.metainfo.xml \
  share/icons/hicolor/scalable/apps/$app_id.svg share/man/man6/vornel.6.gz share/doc/vornel/copyright \
  share/doc/vornel/changelog.gz; do
  [ -f "$root/$file" ] || fail "$file is not installed"
done
[ -x "$root/games/vornel" ] || fail "the installed program is not executable"
[ ! -e "$root/bin" ] || fail "the program is installed in bin/, not in games/ as Debian's games are"
gzip -dc "$root/share/man/man6/vornel.6.gz" | grep -qF ".TH VORNEL 6" || fail "the manual page is not a section 6 page"
diff <(cd "$source/assets" && find . -type f -name '*.svg' | sort) <(cd "$root/share/vornel" && find . -type f | sort) ||
  fail "share/vornel does not hold exactly the game's pictures"
for size in "${icon_sizes[@]}"; do
  png=$root/share/icons/hicolor/${size}x${size}/apps/$app_id.png
  [ -f "$png" ] || fail "no ${size} px icon"
  [ "$(png_size "$png")" = "${size}x${size}" ] || fail "the ${size} px icon is $(png_size "$png")"
done

# Both validators have nothing to say: desktop-file-validate prints only what it finds, and
# appstreamcli's pedantic run may name only what comes of the placeholder id itself (its
# first part is no known domain, its last has a capital), which a real id would not, and,
# before AppStream 1.0 (Debian 12 has 0.16), the <developer> element 1.0 brought in.
desktop=$root/share/applications/$app_id.desktop
desktop-file-validate "$desktop" >"$work/desktop.log" 2>&1 || fail "desktop-file-validate: $(cat "$work/desktop.log")"
[ ! -s "$work/desktop.log" ] || fail "desktop-file-validate: $(cat "$work/desktop.log")"
grep -qxF "Icon=$app_id" "$desktop" || fail "the menu entry's icon is not $app_id"
appstreamcli validate --pedantic --no-net "$root/share/metainfo/$app_id.metainfo.xml" >"$work/appstream.log" 2>&1 ||
  fail "appstreamcli validate: $(cat "$work/appstream.log")"
expected="^[IP]: $app_id:[0-9]+: cid-(maybe-not-rdns|contains-uppercase-letter) $app_id\$"
if [ "$(appstreamcli --version | sed -n 's/.*version: *\([0-9]*\)\..*/\1/p')" = 0 ]; then
  expected="$expected|^I: $app_id:[0-9]+: unknown-tag developer\$"
fi
! grep -E '^[EWIP]: ' "$work/appstream.log" | grep -vE "$expected" ||
  fail "appstreamcli validate --pedantic: $(cat "$work/appstream.log")"

# The screenshots the software centres show are the README's.
metainfo=$root/share/metainfo/$app_id.metainfo.xml
shots=$(sed -n 's|.*<image[^>]*>.*/\([^/<]*\)</image>.*|\1|p' "$metainfo")
[ -n "$shots" ] || fail "the AppStream file names no screenshot"
for shot in $shots; do
  [ -f "$source/docs/$shot" ] || fail "the screenshot $shot is not in docs/"
  grep -qF "(docs/$shot)" "$source/README.md" || fail "the screenshot $shot is not in the README"
done
grep -qF "<release version=\"$version\"" "$metainfo" || fail "the AppStream file has no release $version"
# What software centres ask of a listing: a short summary, a caption on every screenshot,
# and pictures no larger than 1000 x 700.
summary=$(sed -n 's|.*<summary>\(.*\)</summary>.*|\1|p' "$metainfo")
[ "${#summary}" -le 35 ] || fail "the summary is ${#summary} characters: $summary"
[ "$(grep -c '<screenshot[ >]' "$metainfo")" -eq "$(grep -c '<caption>' "$metainfo")" ] ||
  fail "a screenshot has no caption"
for shot in $shots; do
  read -r w h <<<"$(png_size "$source/docs/$shot" | tr x ' ')"
  [ "$w" -le 1000 ] && [ "$h" -le 700 ] || fail "the screenshot $shot is ${w}x${h}, larger than 1000x700"
  grep -F "/$shot</image>" "$metainfo" | grep -qF "width=\"$w\" height=\"$h\"" ||
    fail "the AppStream file gives $shot another size than ${w}x${h}"
done

# --- the installed program, from another folder, then with its whole prefix moved
cd "$work/elsewhere"
[ "$("$root/games/vornel" --version)" = "vornel $version" ] || fail "--version says $("$root/games/vornel" --version)"
"$root/games/vornel" --help | grep -qxF "Game files: $root/share/vornel" ||
  fail "--help names another folder: $("$root/games/vornel" --help | grep 'Game files')"
run_briefly "$root/games/vornel"
mv "$work/root/opt" "$work/moved"
"$work/moved/vornel-check/games/vornel" --help | grep -qxF "Game files: $work/moved/vornel-check/share/vornel" ||
  fail "a moved install does not find its own files"
"$build/vornel" --help | grep -qxF "Game files: $build/assets" || fail "the build tree's program does not use its assets"

# --- make uninstall removes every file of that install and its own folders, nothing else
DESTDIR=$work/again cmake --install "$build" --prefix /usr/local >/dev/null
mkdir -p "$work/again/usr/local/share/applications/other" && touch "$work/again/usr/local/share/applications/other.desktop"
bash "$source/tools/uninstall.sh" "$build/install_manifest.txt" "$work/again" >/dev/null
[ "$(cd "$work/again" && find . -type f)" = ./usr/local/share/applications/other.desktop ] ||
  fail "uninstall left: $(cd "$work/again" && find . -type f)"
[ ! -e "$work/again/usr/local/share/vornel" ] || fail "uninstall left share/vornel"
[ -d "$work/again/usr/local/share/applications/other" ] || fail "uninstall removed a folder it does not own"

# --- the Debian package of the same build
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1 ||
  fail "cpack: $(cat "$work/cpack.log")"
deb=$work/package/vornel_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || fail "no $(basename "$deb") in $(ls "$work/package")"
[ "$(dpkg-deb -f "$deb" Package)" = vornel ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version"
depends=$(dpkg-deb -f "$deb" Depends)
tr ',|' '\n\n' <<<"$depends" | sed 's/^ *//; s/[ (].*//' >"$work/depends"
for needed in libc6 libsdl2-2.0-0 fonts-dejavu-core libdecor-0-plugin-1-cairo; do
  grep -qxF "$needed" "$work/depends" || fail "Depends lacks $needed: $depends"
done
dpkg-deb -c "$deb" | awk '{print $6}' >"$work/contents"
! grep -vE '^\./$|^\./usr/' "$work/contents" || fail "the package puts files outside /usr"
for file in games/vornel share/applications/$app_id.desktop share/metainfo/$app_id.metainfo.xml \
  share/icons/hicolor/scalable/apps/$app_id.svg share/icons/hicolor/512x512/apps/$app_id.png \
  share/icons/hicolor/16x16/apps/$app_id.png share/vornel/ui/board_frame.svg share/man/man6/vornel.6.gz \
  share/doc/vornel/copyright share/doc/vornel/changelog.gz; do
  grep -qxF "./usr/$file" "$work/contents" || fail "the package lacks /usr/$file"
done
# No maintainer scripts and no configuration files: removing it leaves nothing of its own.
[ "$(dpkg-deb --ctrl-tarfile "$deb" | tar -t | sort | tr '\n' ' ')" = "./control ./md5sums " ] ||
  fail "the package has control files beyond control and md5sums: $(dpkg-deb --ctrl-tarfile "$deb" | tar -t)"
dpkg-deb -x "$deb" "$work/unpacked"
# Every library the packaged program links comes from a package its Depends names.
program=$work/unpacked/usr/games/vornel
readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' >"$work/needed"
[ -s "$work/needed" ] || fail "readelf found no library the program links"
while read -r library; do
  path=$(ldd "$program" | awk -v name="$library" '$1 == name { print $3 }')
  [ -n "$path" ] || fail "$library is not found on this system"
  owner=
  for candidate in "$path" "$(readlink -f "$path")" "/usr$path" "${path#/usr}"; do
    owner=$(dpkg -S "$candidate" 2>/dev/null | sed -n '1s/:.*//p') || true
    [ -z "$owner" ] || break
  done
  [ -n "$owner" ] || fail "no Debian package holds $path"
  grep -qxF "$owner" "$work/depends" || fail "Depends lacks $owner, which holds $library: $depends"
done <"$work/needed"
"$work/unpacked/usr/games/vornel" --help | grep -qxF "Game files: $work/unpacked/usr/share/vornel" ||
  fail "the packaged program does not find its files"
# lintian, Debian's package checker, finds neither an error nor a warning.
lintian --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 || fail "lintian: $(cat "$work/lintian.log")"
echo "installed, validated, run and packaged: $(basename "$deb"), Depends: $depends"
