#!/usr/bin/env bash
# Tests the Debian package where it was not built: a fresh Debian 12 root
# (debootstrap, minbase) gets the .deb through apt, its dependencies from
# Debian's archive and nothing from the build tree. Inside it a user made
# there (not root) writes a page and exports pictures with glintra, starts
# the program under Xvfb, and opens a widget through the menu entry's
# command; then the package is purged and the root must hold nothing of it.
# Prints a PASS or FAIL line for each check; exits non-zero on any failure.
#
# Usage: scripts/package-test.sh [PACKAGE.deb]
#   Without an argument: build-package/pallima-glintra_*.deb, made by
#   scripts/package.sh when it is not there.
#   PACKAGE_ROOT_CACHE=<folder>  where the prepared root is kept between runs
#                                (default build-package-root; remove it to
#                                start from nothing)
#   DEBIAN_MIRROR=<url>          default http://deb.debian.org/debian
# Needs root (debootstrap, chroot and bind mounts).
set -euo pipefail
cd "$(dirname "$0")/.."
started=$(date +%s)

failures=0
pass() { echo "PASS: $*"; }
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
# A failure after which nothing further can be checked.
abort() {
  echo "FAIL: $*"
  echo "package test: FAILED (stopped early)"
  exit 1
}
step() { echo "== $* ($(($(date +%s) - started)) s)"; }

[ "$(id -u)" -eq 0 ] || abort "the package test needs root (debootstrap, chroot, mount)"

deb=${1:-}
if [ -z "$deb" ]; then
  deb=$(ls -t build-package/pallima-glintra_*_amd64.deb 2>/dev/null | head -n 1 || true)
  if [ -z "$deb" ]; then
    [ -x scripts/package.sh ] || abort "no .deb given and no scripts/package.sh to make one"
    step "making the package with scripts/package.sh"
    scripts/package.sh
    deb=$(ls -t build-package/pallima-glintra_*_amd64.deb 2>/dev/null | head -n 1 || true)
    [ -n "$deb" ] || abort "scripts/package.sh made no build-package/pallima-glintra_*_amd64.deb"
  fi
fi
[ -f "$deb" ] || abort "no package at $deb"
deb=$(readlink -f "$deb")
echo "package: $deb"

scripts/deps.sh package

cache=$(readlink -f "${PACKAGE_ROOT_CACHE:-build-package-root}")
mirror=${DEBIAN_MIRROR:-http://deb.debian.org/debian}
# What the checks use inside the root; none of it is the package's.
tools=(xvfb xauth x11-utils xdotool file)
base="$cache/base"
root="$cache/run"
mkdir -p "$cache"

mounted=()
unmount_all() {
  local i
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
    umount -R "${mounted[$i]}" 2>/dev/null || umount -R -l "${mounted[$i]}" 2>/dev/null || true
  done
  mounted=()
}
trap unmount_all EXIT
trap 'exit 130' INT TERM
mount_into() {
  local into=$1 what
  for what in proc sys dev; do
    mkdir -p "$into/$what"
    case $what in
      proc) mount -t proc proc "$into/proc" ;;
      *) mount --rbind "/$what" "$into/$what" && mount --make-rslave "$into/$what" ;;
    esac
    mounted+=("$into/$what")
  done
}
# Removes a root folder, never what is mounted in it (the machine's /dev).
remove_root() {
  if findmnt -rn -o TARGET | grep -q "^$1/"; then
    abort "$1 still has something mounted in it; not removing it"
  fi
  rm -rf --one-file-system "$1"
}
in_root() { chroot "$1" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin DEBIAN_FRONTEND=noninteractive \
  LANG=C.UTF-8 HOME=/root "${@:2}"; }

# The prepared root: Debian 12 minbase with the test tools, made once and
# copied for each run. A root made from another tool list, or left half
# made by a run that was stopped, is made anew.
stamp="debootstrap --variant=minbase bookworm $mirror; tools: ${tools[*]}"
if [ ! -f "$base/.prepared" ] || [ "$(cat "$base/.prepared")" != "$stamp" ]; then
  step "making a Debian 12 root (debootstrap, minbase)"
  remove_root "$base"
  debootstrap --variant=minbase bookworm "$base" "$mirror" >"$cache/debootstrap.log" 2>&1 ||
    abort "debootstrap failed (see $cache/debootstrap.log)"
  cp /etc/resolv.conf "$base/etc/resolv.conf"
  mount_into "$base"
  in_root "$base" apt-get install -y -q --no-install-recommends "${tools[@]}" >"$cache/tools.log" 2>&1 ||
    abort "the test tools did not install in the root (see $cache/tools.log)"
  in_root "$base" apt-get clean
  unmount_all
  echo "$stamp" >"$base/.prepared"
fi
pass "a clean Debian 12 root ($(cat "$base/etc/debian_version"))"

step "copying the root"
remove_root "$root"
cp -a "$base" "$root"
cp /etc/resolv.conf "$root/etc/resolv.conf"
mount_into "$root"
in_root "$root" useradd --create-home --shell /bin/sh tester
# The root's files before the package, to compare with those after its purge.
# Left out, each for why it changes without the package leaving anything:
#   /home, /tmp, /var/tmp  the user's files and the checks' own
#   /root                  apt's and the shell's files for root
#   /proc, /sys, /dev, /run  mounted or made at run time
#   /var/lib/apt, /var/cache/apt, /var/lib/dpkg  apt's and dpkg's records
#   /var/cache/debconf, /var/log  package managers' answers and logs
#   /var/cache/ldconfig, /etc/ld.so.cache  the linker's cache, rebuilt
#   /.prepared             this script's mark
list_files() {
  (cd "$root" && find . \( -path ./home -o -path ./tmp -o -path ./var/tmp -o -path ./root -o -path ./proc \
    -o -path ./sys -o -path ./dev -o -path ./run -o -path ./var/lib/apt -o -path ./var/cache/apt \
    -o -path ./var/lib/dpkg -o -path ./var/cache/debconf -o -path ./var/log -o -path ./var/cache/ldconfig \) -prune \
    -o ! -path ./etc/ld.so.cache ! -path ./.prepared -print | sort)
}
list_files >"$cache/before.txt"
packages_before=$(in_root "$root" dpkg-query -W -f '${Package}\n' | sort)

step "installing the package with apt"
mkdir -p "$root/tmp/package"
cp "$deb" "$root/tmp/package/"
chmod -R a+rX "$root/tmp/package"
name=$(basename "$deb")
if in_root "$root" sh -c "apt-get update -q && apt-get install -y -q --no-install-recommends ./tmp/package/$name" \
  >"$cache/install.log" 2>&1; then
  pass "apt installs $name with its dependencies from the archive"
else
  tail -n 20 "$cache/install.log"
  abort "apt could not install $name (see $cache/install.log)"
fi
package=$(dpkg-deb -f "$deb" Package)
in_root "$root" dpkg-query -L "$package" >"$cache/package-files.txt"

# What the user does, as the user, in the user's own home.
cat >"$root/home/tester/check.sh" <<'EOF'
#!/bin/sh
# Runs inside the root as the user; one PASS or FAIL line per check.
cd "$HOME"
ok() { echo "PASS: $*"; }
bad() { echo "FAIL: $*"; }
is() { # what FILE, whether its first bytes are MAGIC (as od prints them)
  [ -s "$2" ] && [ "$(head -c "$4" "$2" | od -An -c | tr -d ' \n')" = "$3" ]
}
mkdir -p "$HOME/.run" && chmod 700 "$HOME/.run"
export XDG_RUNTIME_DIR="$HOME/.run"

template=$(ls /usr/lib/pallima-glintra/*_PageletServer.Glintra.pgt 2>/dev/null | head -n 1)
[ -n "$template" ] && ok "templates shipped: $(ls /usr/lib/pallima-glintra/*.pgt | wc -l)" || bad "no template in /usr/lib/pallima-glintra"
cp "$template" "$HOME/banner.pgt"

command -v glintra >/dev/null && ok "glintra is on the PATH: $(command -v glintra)" || bad "glintra is not on the PATH"
if glintra new-page banner.pgt page.html --player >new-page.log 2>&1 && grep -q "<applet " page.html &&
  grep -q glntfx page.html; then
  ok "glintra new-page writes a page with the banner's applet block and its player"
else
  bad "glintra new-page: $(cat new-page.log; head -c 600 page.html 2>/dev/null)"
fi
for out in banner.gif:GIF89a:6 banner.png:211PNG:4 banner.zip:PK003004:4; do
  file=${out%%:*}
  rest=${out#*:}
  if glintra export banner.pgt "$file" --seconds 2 >export.log 2>&1 && is "$file" "$file" "${rest%:*}" "${rest#*:}"; then
    ok "glintra export $file: $(file -b "$file" | cut -c1-60)"
  else
    bad "glintra export $file: $(cat export.log) $(file -b "$file" 2>&1)"
  fi
done
if grep -aq index.html banner.zip 2>/dev/null; then
  ok "the ad package holds index.html"
else
  bad "the ad package has no index.html"
fi

# The desktop: a virtual display, the program from its launcher, and a
# widget opened through the menu entry's command.
Xvfb :57 -screen 0 1280x800x24 -nolisten tcp >xvfb.log 2>&1 &
xvfb=$!
export DISPLAY=:57
for i in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.2; done
xdpyinfo >/dev/null 2>&1 || bad "Xvfb did not start: $(cat xvfb.log)"

# Waits for a window whose title holds TEXT; prints its title.
window() {
  for i in $(seq 60); do
    for id in $(xdotool search --onlyvisible --name "$1" 2>/dev/null); do
      xdotool getwindowname "$id"
      return 0
    done
    sleep 1
  done
  return 1
}
pallima-glintra >gui.log 2>&1 &
program=$!
if title=$(window "Pallima Glintra"); then
  ok "pallima-glintra shows its main window: \"$title\""
else
  bad "no main window of pallima-glintra: $(cat gui.log) $(xwininfo -root -tree | grep -v 'has no name' | head -n 20)"
fi
kill "$program" 2>/dev/null; wait "$program" 2>/dev/null
if [ -f "${XDG_CONFIG_HOME:-$HOME/.config}/PallimaGlintra/registry/classes_root.reg" ]; then
  ok "the launcher registered the pagelet server for the user"
else
  bad "no registration in the user's registry: $(find "$HOME" -name '*.reg')"
fi

entry=$(dpkg-query -L pallima-glintra | grep '^/usr/share/applications/.*\.desktop$' | head -n 1)
line=$(sed -n 's/^Exec=//p' "$entry" | head -n 1)
if [ -n "$line" ]; then
  ok "menu entry $entry: Exec=$line"
else
  bad "no menu entry with an Exec line in /usr/share/applications"
fi
cp "$template" "$HOME/Summer Sale.pgt"
# The entry's command as a desktop runs it: %f is the file as one argument.
set --
for word in $line; do
  case $word in
    %f | %F | %u | %U) set -- "$@" "$HOME/Summer Sale.pgt" ;;
    %*) ;;
    *) set -- "$@" "$word" ;;
  esac
done
"$@" >entry.log 2>&1 &
program=$!
# An opened widget comes up in its wizard first; cancelling that leaves the
# widget in the main window.
title=""
wizard_seen=false
for i in $(seq 60); do
  id=$(xdotool search --onlyvisible --name "Summer Sale" 2>/dev/null | head -n 1)
  if [ -n "$id" ]; then
    title=$(xdotool getwindowname "$id")
    break
  fi
  wizard=$(xdotool search --onlyvisible --name "Wizard" 2>/dev/null | head -n 1)
  if [ -n "$wizard" ]; then
    $wizard_seen || ok "the widget opens in its wizard: \"$(xdotool getwindowname "$wizard")\""
    wizard_seen=true
    xdotool windowfocus --sync "$wizard" key --clearmodifiers Escape 2>/dev/null
  fi
  sleep 1
done
if [ -n "$title" ]; then
  ok "the menu entry's command opens the widget: \"$title\""
else
  bad "no window with the widget's name after $*: $(cat entry.log) $(xwininfo -root -tree | grep -v 'has no name' | head -n 20)"
fi
kill "$program" 2>/dev/null; wait "$program" 2>/dev/null
kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null
echo "checks done"
EOF
chmod 755 "$root/home/tester/check.sh"

step "using the program as a user"
in_root "$root" chown -R tester:tester /home/tester
output=$(in_root "$root" runuser -u tester -- env HOME=/home/tester LANG=C.UTF-8 PATH=/usr/bin:/bin \
  timeout 600 /home/tester/check.sh 2>&1) || true
printf '%s\n' "$output"
failures=$((failures + $(printf '%s\n' "$output" | grep -c '^FAIL:' || true)))
printf '%s\n' "$output" | grep -qx 'checks done' || fail "the user's checks did not finish"

step "purging the package"
if in_root "$root" apt-get purge -y -q "$package" >"$cache/purge.log" 2>&1 &&
  in_root "$root" apt-get autoremove --purge -y -q >>"$cache/purge.log" 2>&1; then
  pass "apt purges $package and the dependencies it brought"
else
  fail "apt could not purge $package (see $cache/purge.log)"
fi
packages_after=$(in_root "$root" dpkg-query -W -f '${Package}\n' | sort)
[ "$packages_before" = "$packages_after" ] && pass "the root has the packages it had before" ||
  fail "packages differ from before: $(diff <(echo "$packages_before") <(echo "$packages_after") | grep '^[<>]' | tr '\n' ' ')"
list_files >"$cache/after.txt"
left=$(comm -13 "$cache/before.txt" "$cache/after.txt")
gone=$(comm -23 "$cache/before.txt" "$cache/after.txt")
if [ -z "$left" ]; then
  pass "nothing of the package is left outside the user's home"
else
  fail "left after the purge: $(echo "$left" | head -n 30 | tr '\n' ' ')"
fi
[ -z "$gone" ] || fail "the install or purge removed files it did not bring: $(echo "$gone" | head -n 30 | tr '\n' ' ')"
if [ -d "$root/home/tester/.config/PallimaGlintra" ]; then
  pass "the user's own files stay: $(cd "$root/home/tester" && find .config/PallimaGlintra -type f | tr '\n' ' ')"
fi

unmount_all
remove_root "$root"
echo "package test took $(($(date +%s) - started)) s"
if [ "$failures" -eq 0 ]; then
  echo "package test: PASSED"
else
  echo "package test: FAILED ($failures)"
  exit 1
fi
