#!/usr/bin/env bash
# Installs the build into temporary DESTDIRs, with its configured prefix and with another one,
# checks the tree file by file, validates the desktop entry, the AppStream file and the manual
# pages, checks that the icons are icon 300's pictures, and runs the installed programs.
# Usage: install_tree.sh BUILD_DIR CONFIGURED_PREFIX SOURCE_DIR BUILD_QUELT_CMP VERSION
set -uo pipefail
build=$1
configured_prefix=$2
source=$3
build_cmp=$4
product_version=$5
fixtures=$source/tests/install/fixtures
pictures=$source/resources/pictures/icons

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME="$work/config"

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
need() { command -v "$1" > /dev/null || { echo "FAIL: $1 is missing (scripts/setup.sh installs it)"; exit 1; }; }
need desktop-file-validate
need appstreamcli
need rsvg-convert
need man
need identify
need compare
need readelf

# Every path below the prefix, with its kind (f file, l link) and, for a file, whether anyone
# may run it (x) or not (-).
expected_tree() {
  cat <<'TREE'
bin/quelt-cmp f x
bin/queltwin f x
share/applications/queltwin.desktop f -
share/icons/hicolor/16x16/apps/queltwin.png f -
share/icons/hicolor/256x256/apps/queltwin.png f -
share/icons/hicolor/32x32/apps/queltwin.png f -
share/icons/hicolor/48x48/apps/queltwin.png f -
share/icons/hicolor/scalable/apps/queltwin.svg f -
share/man/man1/quelt-cmp.1 f -
share/man/man1/queltwin.1 f -
share/metainfo/org.quelt.queltwin.metainfo.xml f -
share/queltwin/QUELTWIN.HLP f -
TREE
}

actual_tree() {
  (cd "$1" && find . -mindepth 1 ! -type d -printf '%P\n' | LC_ALL=C sort | while read -r path; do
    if [ -L "$path" ]; then echo "$path l"
    elif [ -x "$path" ]; then echo "$path f x"
    else echo "$path f -"
    fi
  done)
}

# install_into DESTDIR PREFIX|"" : installs, with --prefix when one is given.
install_into() {
  local destdir=$1 prefix=$2 log=$work/install.log
  local args=(--install "$build")
  [ -n "$prefix" ] && args+=(--prefix "$prefix")
  if ! DESTDIR=$destdir cmake "${args[@]}" > "$log" 2>&1; then
    cat "$log"
    fail "cmake ${args[*]} with DESTDIR=$destdir failed"
    return 1
  fi
}

check_tree() {
  local root=$1 what=$2
  if [ ! -d "$root" ]; then fail "$what: nothing installed under $root"; return 1; fi
  if ! diff -u <(expected_tree) <(actual_tree "$root") > "$work/tree.diff"; then
    cat "$work/tree.diff"
    fail "$what: the installed tree differs from the expected one"
  fi
}

# 1. The configured prefix, staged in a DESTDIR: nothing may land outside DESTDIR/PREFIX.
stage=$work/stage
if install_into "$stage" ""; then
  check_tree "$stage$configured_prefix" "DESTDIR with the configured prefix $configured_prefix"
  outside=$(cd "$stage" && find . ! -type d -printf '/%P\n' | grep -v "^$configured_prefix/" || true)
  [ -z "$outside" ] || fail "installed outside the prefix: $outside"
fi

# 2. Another prefix, also staged: --prefix is honoured together with DESTDIR.
other=$work/other
if install_into "$other" /opt/quelt; then
  check_tree "$other/opt/quelt" "DESTDIR with --prefix /opt/quelt"
  [ -z "$(ls -A "$other" | grep -v '^opt$')" ] || fail "--prefix /opt/quelt left files elsewhere"
fi
root=$other/opt/quelt
[ -d "$root" ] || { echo "$failures failure(s)"; exit 1; }

# 3. The desktop entry: nothing to complain about, not even a hint.
entry=$root/share/applications/queltwin.desktop
if ! desktop-file-validate "$entry" > "$work/validate.log" 2>&1; then
  cat "$work/validate.log"
  fail "desktop-file-validate rejects the entry"
fi
if [ -s "$work/validate.log" ]; then cat "$work/validate.log"; fail "desktop-file-validate complains"; fi
key() { sed -n "s/^$1=//p" "$entry"; }
[ "$(key Type)" = "Application" ] || fail "Type is '$(key Type)'"
[ "$(key Name)" = "Quelt for Windows" ] || fail "Name is '$(key Name)'"
[ -n "$(key Comment)" ] || fail "the entry has no Comment"
[ "$(key Exec)" = "queltwin %F" ] || fail "Exec is '$(key Exec)'"
[ "$(key Categories)" = "Development;" ] || fail "Categories is '$(key Categories)'"
grep -q '^MimeType=' "$entry" && fail "the entry claims MIME types"
# The entry's icon name is the name of the installed icons.
icon=$(key Icon)
[ -f "$root/share/icons/hicolor/48x48/apps/$icon.png" ] || fail "Icon=$icon names no installed icon"
# The entry's Exec word is the installed command.
[ -x "$root/bin/$(key Exec | cut -d' ' -f1)" ] || fail "Exec names no command in bin/"

# 3b. The AppStream file, alone and together with the tree it describes (desktop entry and
# icons), without the network, as on a clean machine.
metainfo=$root/share/metainfo/org.quelt.queltwin.metainfo.xml
if ! appstreamcli validate --no-net --pedantic "$metainfo" > "$work/appstream.log" 2>&1; then
  cat "$work/appstream.log"
  fail "appstreamcli validate rejects the AppStream file"
fi
if ! appstreamcli validate-tree --no-net "$root" > "$work/appstream-tree.log" 2>&1; then
  cat "$work/appstream-tree.log"
  fail "appstreamcli validate-tree rejects the installed tree"
fi
grep -qF '<launchable type="desktop-id">queltwin.desktop</launchable>' "$metainfo" ||
  fail "the AppStream file does not launch the desktop entry"
grep -qF "<release version=\"$product_version\"" "$metainfo" ||
  fail "the AppStream file lacks a release of version $product_version"

# 4. The icons: the right size each, and pixel for pixel the picture of icon 300 enlarged.
for size in 16 32 48 256; do
  png=$root/share/icons/hicolor/${size}x${size}/apps/queltwin.png
  dims=$(identify -format '%m %wx%h' "$png" 2>&1)
  [ "$dims" = "PNG ${size}x${size}" ] || { fail "icon $size is '$dims'"; continue; }
  if [ $((size % 32)) -eq 0 ]; then picture=$pictures/300-32.xpm; side=32
  else picture=$pictures/300-16.xpm; side=16
  fi
  convert "$png" -sample ${side}x${side} "$work/sampled.png"
  differing=$(compare -metric AE -channel RGBA "$work/sampled.png" "$picture" null: 2>&1)
  [ "$differing" = "0" ] || fail "icon $size differs from $(basename "$picture") in '$differing' pixels"
done
# The small sizes are not blown-up copies of each other: 16 and 32 come from their own pictures.
convert "$root/share/icons/hicolor/16x16/apps/queltwin.png" -sample 32x32 "$work/16-enlarged.rgba"
convert "$root/share/icons/hicolor/32x32/apps/queltwin.png" "$work/32.rgba"
cmp -s "$work/16-enlarged.rgba" "$work/32.rgba" && fail "the 32-pixel icon is the 16-pixel one enlarged"
# The scalable icon drawn at 32 pixels is the 32-pixel picture but for the smoothed edges of its
# slanted lines, and it is drawn, not a pixel picture inside an SVG file.
svg=$root/share/icons/hicolor/scalable/apps/queltwin.svg
if rsvg-convert -w 32 -h 32 "$svg" -o "$work/svg32.png" 2> "$work/svg.log"; then
  differing=$(compare -metric AE -fuzz 20% "$work/svg32.png" "$pictures/300-32.xpm" null: 2>&1)
  [ "$differing" -le 16 ] 2>/dev/null ||
    fail "the scalable icon at 32 pixels differs from 300-32.xpm in '$differing' pixels"
  grep -q '<image' "$svg" && fail "the scalable icon holds a pixel picture"
else
  cat "$work/svg.log"
  fail "the scalable icon cannot be drawn"
fi

# 5. The manual pages: troff finds nothing to warn about, and each names its own program.
for page in queltwin quelt-cmp; do
  file=$root/share/man/man1/$page.1
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$file" 2>&1 > "$work/$page.txt")
  [ -z "$warnings" ] || fail "man $page.1 warns: $warnings"
  head -c 2000 "$work/$page.txt" | grep -q "^NAME" || fail "$page.1 has no NAME section"
  # Rendered again in ASCII, where the hyphen in a name stays a hyphen.
  LC_ALL=C MANWIDTH=80 man -E ascii -l "$file" 2> /dev/null | sed -n '/^NAME/,/^[A-Z]/p' |
    grep -q "^ *$page  *- " ||
    fail "$page.1 does not name $page"
done

# 6. The installed programs know nothing of the build tree.
for program in "$root/bin/queltwin" "$root/bin/quelt-cmp"; do
  if readelf -d "$program" | grep -E 'R(UN)?PATH' | grep -qF "$build"; then
    fail "$(basename "$program") still looks for libraries in the build tree"
  fi
done

# 7. quelt-cmp from the installed tree, on two fixtures and on one file twice.
cp "$fixtures/first.txt" "$fixtures/second.txt" "$work/"
cd "$work"
"$root/bin/quelt-cmp" --no-settings first.txt second.txt > cmp.out 2> cmp.err
status=$?
[ $status -eq 1 ] || fail "quelt-cmp on differing files ended with $status, not 1"
[ -s cmp.err ] && fail "quelt-cmp wrote to standard error: $(cat cmp.err)"
for line in "first.txt: 1 to 1 matches second.txt: 1 to 1" \
            "first.txt 2:  bolt M6 x 20" \
            "second.txt 2:  bolt M6 x 25" \
            "first.txt: 3 to 4 matches second.txt: 3 to 4" \
            "second.txt 5:  spring washer 6" \
            "first.txt 6: Total: 3 kinds" \
            "second.txt 7: Total: 4 kinds"; do
  grep -qxF "$line" cmp.out || fail "quelt-cmp's summary lacks the line '$line'"
done
# The installed copy is the program just built, not some older one.
"$build_cmp" --no-settings first.txt second.txt > cmp.built 2>&1
cmp -s cmp.out cmp.built || fail "the installed quelt-cmp prints another summary than the built one"
"$root/bin/quelt-cmp" --no-settings first.txt first.txt > same.out 2>&1
status=$?
[ $status -eq 0 ] || fail "quelt-cmp on one file twice ended with $status, not 0"
grep -q "^first.txt: 1 to [0-9]* matches first.txt: 1 to [0-9]*$" same.out ||
  fail "quelt-cmp on one file twice: $(cat same.out)"

# 8. --version and --help, the desktop program by its path and by the entry's bare name.
[ "$("$root/bin/quelt-cmp" --version | head -1)" = "quelt-cmp (Quelt for Windows) $product_version" ] || fail "quelt-cmp --version: '$("$root/bin/quelt-cmp" --version)'"
"$root/bin/quelt-cmp" --help | head -1 | grep -q '^Usage: quelt-cmp ' || fail "quelt-cmp --help has no usage line"
version=$("$root/bin/queltwin" --version 2>&1)
[ "$version" = "queltwin $product_version" ] || fail "bin/queltwin --version: '$version'"
version=$(env PATH="$root/bin:/usr/bin:/bin" queltwin --version 2>&1)
[ "$version" = "queltwin $product_version" ] || fail "queltwin --version found on PATH: '$version'"
"$root/bin/queltwin" --help | head -1 | grep -q '^Usage: queltwin ' || fail "queltwin --help has no usage line"

if [ $failures -ne 0 ]; then echo "$failures failure(s)"; exit 1; fi
echo "installed tree:"
expected_tree | sed 's/^/  /'
echo "install test passed"
