#!/usr/bin/env bash
# Installs the build into a temporary staging folder (DESTDIR) and checks
# that the program, mnf-inspect, the menu entry, the icons, the MIME
# package, the thumbnailer, the software centre's metainfo and the English
# message catalogue are there; that the menu entry and the metainfo pass
# their validators and the XML files are well formed; that the MIME
# package makes *.mnf and *.mvf design files; and then runs the installed
# thumbnailer the way a file manager does: its Exec line from the
# installed entry with the field codes filled in, in a sandbox with no
# network, no display, an empty home folder and nothing but the input file
# and the output folder at hand.
set -euo pipefail
build=$1
here=$(cd "$(dirname "$0")" && pwd)
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
fail() { echo "$*" >&2; exit 1; }
DESTDIR=$stage cmake --install "$build" --prefix /usr >/dev/null
root=$stage/usr
icon_sizes=(16 22 24 32 48 64 128 256 512)
files=(bin/QuorvaneViewer bin/mnf-inspect share/applications/quorvane-viewer.desktop
       share/icons/hicolor/scalable/apps/quorvane-viewer.svg share/mime/packages/quorvane-viewer.xml
       share/thumbnailers/quorvane-viewer.thumbnailer share/metainfo/com.quorvane.viewer.metainfo.xml
       share/quorvane-viewer/locale/en/LC_MESSAGES/default.mo)
for s in "${icon_sizes[@]}"; do files+=("share/icons/hicolor/${s}x${s}/apps/quorvane-viewer.png"); done
for f in "${files[@]}"; do
  [ -e "$root/$f" ] || fail "missing after install: $f"
done
[ -x "$root/bin/QuorvaneViewer" ] || fail "QuorvaneViewer is not executable"
desktop-file-validate "$root/share/applications/quorvane-viewer.desktop"
appstreamcli validate --no-net --pedantic "$root/share/metainfo/com.quorvane.viewer.metainfo.xml" >/dev/null ||
  fail "the metainfo does not validate: $(appstreamcli validate --no-net --pedantic "$root/share/metainfo/com.quorvane.viewer.metainfo.xml")"
xmllint --noout "$root/share/mime/packages/quorvane-viewer.xml" "$root/share/icons/hicolor/scalable/apps/quorvane-viewer.svg"
# Each icon is a square picture of its folder's size with an alpha channel,
# transparent in the corners and drawn in the middle.
for s in "${icon_sizes[@]}"; do
  mapfile -t png < <(python3 "$here/png_facts.py" "$root/share/icons/hicolor/${s}x${s}/apps/quorvane-viewer.png")
  [ "${png[0]}x${png[1]}" = "${s}x${s}" ] || fail "icon ${s}x${s} is ${png[0]}x${png[1]}"
  [ "${png[2]}" = 1 ] && [ "${png[3]}" = 0 ] && [ "${png[4]}" -gt $((s * s / 3)) ] ||
    fail "icon ${s}x${s}: alpha ${png[2]}, corner alpha ${png[3]}, ${png[4]} pixels drawn"
done
# The MIME database built from the package alone names both patterns, and
# the menu entry opens both types.
update-mime-database "$root/share/mime" 2>/dev/null
grep -qx 'application/x-quorvane-manifold:\*\.mnf' "$root/share/mime/globs" || fail "*.mnf not registered"
grep -qx 'application/x-quorvane-viewer:\*\.mvf' "$root/share/mime/globs" || fail "*.mvf not registered"
grep -q '^MimeType=.*application/x-quorvane-manifold;' "$root/share/applications/quorvane-viewer.desktop"
grep -q '^Exec=QuorvaneViewer %f$' "$root/share/applications/quorvane-viewer.desktop"

# --- the thumbnailer, as a file manager runs it ---
entry=$root/share/thumbnailers/quorvane-viewer.thumbnailer
exec_line=$(sed -n 's/^Exec=//p' "$entry")
[ -n "$exec_line" ] || fail "the thumbnailer has no Exec line"
grep -q '^MimeType=.*application/x-quorvane-manifold;' "$entry" || fail "the thumbnailer does not take .mnf files"
work=$stage/work
mkdir -p "$work/in" "$work/out" "$work/home"
"$build/tools/mnf-samplegen" --demo "$work/in/demo.mnf" >/dev/null
: >"$work/in/empty.mnf"
head -c 4000 "$work/in/demo.mnf" >"$work/in/truncated.mnf"
head -c 3000 /dev/zero | tr '\0' 'x' >"$work/in/garbage.mnf"
# GNOME's way: bubblewrap with a read-only system, no network and a clear
# environment. Without user namespaces a plain clear environment stands in.
sandbox=(bwrap --ro-bind /usr /usr --symlink usr/lib /lib --symlink usr/lib64 /lib64 --symlink usr/bin /bin
         --ro-bind-try /etc/ld.so.cache /etc/ld.so.cache --proc /proc --dev /dev
         --ro-bind "$root" "$root" --bind "$work/home" "$work/home" --bind "$work/out" "$work/out"
         --unshare-all --die-with-parent --clearenv --chdir /)
if ! "${sandbox[@]}" /usr/bin/true 2>/dev/null; then
  echo "note: bubblewrap cannot make a sandbox here; running with a clear environment only" >&2
  sandbox=(env -i)
fi
# thumbnail SIZE INPUT OUTPUT: runs the Exec line with its field codes
# filled in, the input bound read-only into the sandbox; prints the exit
# status.
thumbnail() {
  local size=$1 input=$2 output=$3 words=() w status=0
  read -ra words <<<"$exec_line"
  local cmd=()
  for w in "${words[@]}"; do
    case $w in
      %s) cmd+=("$size") ;; %i) cmd+=("$input") ;; %o) cmd+=("$output") ;; %u) cmd+=("file://$input") ;;
      %%) cmd+=("%") ;; *) cmd+=("$w") ;;
    esac
  done
  local bind=()
  [ "${sandbox[0]}" = bwrap ] && bind=(--ro-bind "$input" "$input")
  if [ "${sandbox[0]}" = bwrap ]; then
    "${sandbox[@]}" "${bind[@]}" --setenv HOME "$work/home" --setenv XDG_CACHE_HOME "$work/home/.cache" \
      --setenv XDG_CONFIG_HOME "$work/home/.config" --setenv PATH "$root/bin:/usr/bin" "${cmd[@]}" \
      2>>"$work/stderr" || status=$?
  else
    "${sandbox[@]}" HOME="$work/home" XDG_CACHE_HOME="$work/home/.cache" XDG_CONFIG_HOME="$work/home/.config" \
      PATH="$root/bin:/usr/bin" "${cmd[@]}" 2>>"$work/stderr" || status=$?
  fi
  echo "$status"
}
# check_picture FILE SIZE: a PNG of at most SIZE x SIZE with an alpha
# channel, transparent corners and a good part of it drawn.
check_picture() {
  local png
  mapfile -t png < <(python3 "$here/png_facts.py" "$1")
  [ "${#png[@]}" = 5 ] || fail "$1 is no readable PNG"
  [ "${png[0]}" -le "$2" ] && [ "${png[1]}" -le "$2" ] || fail "$1: ${png[0]}x${png[1]} for size $2"
  [ "${png[2]}" = 1 ] || fail "$1 has no alpha channel"
  [ "${png[3]}" = 0 ] || fail "$1: the corners are not transparent (alpha ${png[3]})"
  [ "${png[4]}" -gt $((png[0] * png[1] / 5)) ] || fail "$1 is nearly empty: ${png[4]} pixels drawn"
}
# The demo, and a design cut off after its first records: the reader
# keeps what it could read, as the window does, and that is drawn.
for design in demo truncated; do
  status=$(thumbnail 128 "$work/in/$design.mnf" "$work/out/$design.png")
  [ "$status" = 0 ] || fail "the thumbnail of the $design design failed ($status): $(cat "$work/stderr")"
  check_picture "$work/out/$design.png" 128
done
# An empty file and one of garbage: a status other than 0 and no picture.
for bad in empty garbage; do
  o=$work/out/$bad.png
  status=$(thumbnail 128 "$work/in/$bad.mnf" "$o")
  [ "$status" != 0 ] || fail "the thumbnail of the $bad design reports success"
  [ ! -e "$o" ] || fail "the thumbnail of the $bad design left a file"
done
# It wrote nothing but its pictures: the home folder, where the cache and
# settings folders of the environment point, is still empty.
[ -z "$(ls -A "$work/home")" ] || fail "the thumbnailer wrote into the home folder: $(ls -A "$work/home")"
[ "$(ls -A "$work/out" | tr '\n' ' ')" = "demo.png truncated.png " ] || fail "the output folder holds $(ls -A "$work/out")"
echo "installed and valid"
