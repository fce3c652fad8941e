#!/usr/bin/env bash
# Checks a built pallima-glintra .deb: lintian (fails on errors, lists the
# rest), the AppStream description and the menu entry with their validators,
# the layout under /usr, the Debian changelog's version against the
# package's, and the installed programs, run from the unpacked package,
# telling that version.
# Usage: scripts/checkpackage.sh pallima-glintra_<version>_amd64.deb
set -euo pipefail
deb=$(readlink -f "$1")
id=org.pallimaglintra.PallimaGlintra
fail() {
  echo "checkpackage: $*" >&2
  exit 1
}

dpkg-deb -I "$deb"
version=$(dpkg-deb -f "$deb" Version)
upstream=${version%-*}
[ "$(basename "$deb")" = "pallima-glintra_${version}_amd64.deb" ] || fail "named $(basename "$deb")"

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"

for path in usr/bin/pallima-glintra usr/lib/pallima-glintra/PallimaGlintra usr/lib/pallima-glintra/glintra \
            usr/lib/pallima-glintra/libPageletGlintra.so usr/lib/pallima-glintra/libGlintraPlatform.so \
            usr/lib/pallima-glintra/libGlintraPlatformUi.so usr/lib/pallima-glintra/glntfx.js \
            usr/lib/pallima-glintra/glntfx.class usr/lib/pallima-glintra/help/index.html \
            usr/share/applications/$id.desktop usr/share/metainfo/$id.metainfo.xml \
            usr/share/mime/packages/pallima-glintra.xml usr/share/icons/hicolor/48x48/apps/pallima-glintra.png \
            usr/share/man/man1/pallima-glintra.1.gz usr/share/man/man1/glintra.1.gz \
            usr/share/doc/pallima-glintra/copyright usr/share/doc/pallima-glintra/changelog.Debian.gz; do
  [ -f "$root/$path" ] || fail "the package lacks /$path"
done
[ "$(readlink "$root/usr/bin/glintra")" = ../lib/pallima-glintra/glintra ] || fail "/usr/bin/glintra is no link into the program folder"
[ ! -e "$root/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)" ] || fail "something went to the multiarch libdir"

gzip -dc "$root/usr/share/doc/pallima-glintra/changelog.Debian.gz" >"$root/changelog"
changelog=$(dpkg-parsechangelog -l "$root/changelog" -S Version)
[ "$changelog" = "$version" ] || fail "changelog.Debian.gz is at $changelog, the package at $version"

# The programs as installed: through the link and the launcher, stripped,
# finding their libraries beside them.
out=$(env -u DISPLAY -u WAYLAND_DISPLAY "$root/usr/bin/glintra" --version) || fail "glintra --version failed"
[ "$out" = "glintra (Pallima Glintra) $upstream" ] || fail "glintra --version says: $out"
out=$(env -u DISPLAY -u WAYLAND_DISPLAY "$root/usr/bin/pallima-glintra" --version) || fail "pallima-glintra --version failed"
[ "$out" = "Pallima Glintra $upstream" ] || fail "pallima-glintra --version says: $out"

appstreamcli validate --no-net "$root/usr/share/metainfo/$id.metainfo.xml" || fail "appstreamcli rejects the metainfo"
desktop-file-validate "$root/usr/share/applications/$id.desktop" || fail "desktop-file-validate rejects the menu entry"
grep -qx "Exec=/usr/bin/pallima-glintra %f" "$root/usr/share/applications/$id.desktop" || fail "the menu entry does not start /usr/bin/pallima-glintra"

# Errors fail; warnings and the rest are listed.
lintian --fail-on error --display-info --tag-display-limit 0 "$deb" || fail "lintian reports errors"
echo "checkpackage: $(basename "$deb") is fine"
