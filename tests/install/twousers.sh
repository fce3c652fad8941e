#!/bin/sh
# Two users of one installed program: each one's registry, templates,
# temporary files and settings live in that user's own folders, private to
# them; nothing is written into the program's folder (read-only, as under
# /usr, and also where the user could write it, as root can) nor anywhere
# the two share.
# Run as root, each user is a uid of its own and the shared places (/tmp,
# /var/tmp, /dev/shm) are searched for anything either made; as another
# user, both sets of folders belong to that one user and only the program
# folder and the folders' modes are checked.
# Run as: twousers.sh <build folder> <empty folder>
set -eu
build=$1
work=$2
fail() {
  echo "two users: $*" >&2
  exit 1
}
chmod -R u+w "$work" 2>/dev/null || true
rm -rf "$work"
mkdir -p "$work"
work=$(cd "$work" && pwd)
stage="$work/stage"
DESTDIR="$stage" cmake --install "$build" --prefix /opt/glintra-two >/dev/null
app="$stage/opt/glintra-two/lib/pallima-glintra"
launcher="$stage/opt/glintra-two/bin/pallima-glintra"
trap 'chmod -R u+w "$work" 2>/dev/null || true' EXIT

root=false
[ "$(id -u)" -eq 0 ] && root=true
# Ann sets every XDG folder; Bo sets none and gets ~/.config and the rest.
ann="$work/ann"
bo="$work/bo"
mkdir -p "$ann/xdg-runtime" "$bo/xdg-runtime"
chmod 700 "$ann/xdg-runtime" "$bo/xdg-runtime"
if $root; then
  # uids no one else on the machine has, so all that they made is theirs.
  chown -R 64721:64721 "$ann"
  chown -R 64722:64722 "$bo"
fi
chmod -R a-w "$stage"
uid_of() { [ "$1" = ann ] && echo 64721 || echo 64722; }

as_user() {
  who=$1
  shift
  if [ "$who" = ann ]; then
    set -- env HOME="$ann" XDG_CONFIG_HOME="$ann/config" XDG_DATA_HOME="$ann/data" XDG_CACHE_HOME="$ann/cache" \
      XDG_STATE_HOME="$ann/state" XDG_RUNTIME_DIR="$ann/xdg-runtime" "$@"
  else
    set -- env -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u XDG_CACHE_HOME -u XDG_STATE_HOME HOME="$bo" \
      XDG_RUNTIME_DIR="$bo/xdg-runtime" "$@"
  fi
  # No test-run registry folder: the registry is found where a user has it.
  set -- env -u GLINTRA_REGISTRY_DIR QT_QPA_PLATFORM=offscreen "$@"
  if $root; then
    uid=$(uid_of "$who")
    set -- setpriv --reuid="$uid" --regid="$uid" --clear-groups -- "$@"
  fi
  (cd "$work/$who" && "$@")
}
logs="$work/logs"
mkdir -p "$logs"
registry_of() {
  [ "$1" = ann ] && echo "$ann/config/PallimaGlintra/registry/classes_root.reg" ||
    echo "$bo/.config/PallimaGlintra/registry/classes_root.reg"
}
snapshot() { (cd "$app" && find . -printf '%p %m %s %T@\n' | sort); }
before=$(snapshot)
# What the two uids own in the places every user sees, this run's folder
# left out: files an earlier run of this test (in another build tree) left
# there are not this run's doing.
shared_of() {
  find /tmp /var/tmp /dev/shm -xdev -path "$work" -prune -o -uid "$(uid_of "$1")" -printf '%p\n' 2>/dev/null | sort || true
}
shared_before_ann=$(shared_of ann)
shared_before_bo=$(shared_of bo)
stamp="$work/stamp"
: >"$stamp"

for who in ann bo; do
  home="$work/$who"
  # The first start: the launcher registers the server for the user, with
  # no question asked, and the program comes up on a new widget. (A widget
  # given to it would open in the wizard, which waits for the user.)
  status=0
  as_user "$who" env GLINTRA_QUIT_AFTER_PAINT=1 timeout 120 "$launcher" </dev/null >"$logs/$who-gui.log" 2>&1 ||
    status=$?
  [ "$status" -eq 0 ] || fail "$who: the launcher's first start ended with $status: $(cat "$logs/$who-gui.log")"
  [ -f "$(registry_of "$who")" ] || fail "$who: the launcher registered nothing in $(registry_of "$who")"
  as_user "$who" "$app/glintra" new "$home/w.pgt" >/dev/null || fail "$who: new failed"

  out=$(as_user "$who" "$app/glintra" save-template "$home/w.pgt" "Own$who" --description "$who's") ||
    fail "$who: save-template failed: $out"
  as_user "$who" "$app/glintra" new-page "$home/w.pgt" "$home/index.html" --player >/dev/null ||
    fail "$who: new-page failed"
  as_user "$who" "$app/glintra" export "$home/w.pgt" "$home/w.gif" --seconds 1 --fps 4 >/dev/null ||
    fail "$who: export to .gif failed"
  as_user "$who" "$app/glintra" export "$home/w.pgt" "$home/w.zip" >/dev/null 2>&1 ||
    fail "$who: export to .zip failed"
done

# Where each one's templates went.
for place in "ann:$ann/data/PallimaGlintra/Templates/Ownann_PageletServer.Glintra.pgt" \
  "bo:$bo/.local/share/PallimaGlintra/Templates/Ownbo_PageletServer.Glintra.pgt"; do
  [ -f "${place#*:}" ] || fail "${place%%:*}: no ${place#*:}"
done
# Each program folder of a user is that user's alone.
for folder in "$ann"/config/PallimaGlintra "$ann"/data/PallimaGlintra "$ann"/cache/PallimaGlintra \
  "$ann"/state/PallimaGlintra "$bo"/.config/PallimaGlintra "$bo"/.local/share/PallimaGlintra \
  "$bo"/.cache/PallimaGlintra "$bo"/.local/state/PallimaGlintra; do
  [ -e "$folder" ] || continue
  bad=$(find "$folder" -type d ! -perm 700 -printf '%m %p\n')
  [ -z "$bad" ] || fail "folders others may look into: $bad"
done
# Nothing of one user in the other's folders or lists.
for pair in ann:bo bo:ann; do
  me=${pair%%:*}
  other=${pair#*:}
  list=$(as_user "$me" "$app/glintra" templates) || fail "$me: templates failed"
  printf '%s\n' "$list" | grep -q "^Own$me	" || fail "$me does not see the own template: $list"
  printf '%s\n' "$list" | grep -q "^Own$other	" && fail "$me sees $other's template: $list"
  printf '%s\n' "$list" | grep -q "^Normal	" || fail "$me does not see the shipped templates: $list"
  if grep -rlF "$work/$other" "$work/$me" >/dev/null 2>&1; then
    fail "$me's files name $other's folder: $(grep -rlF "$work/$other" "$work/$me")"
  fi
done
if $root; then
  for who in ann bo; do
    uid=$(uid_of "$who")
    strays=$(find "$work/$who" ! -uid "$uid" -printf '%p\n')
    [ -z "$strays" ] || fail "$who's folder holds files that are not $who's: $strays"
    # Other programs' files come and go while find looks: those are not
    # these users', and what find could not read is no failure here.
    [ "$who" = ann ] && earlier=$shared_before_ann || earlier=$shared_before_bo
    printf '%s\n' "$earlier" >"$work/shared-before"
    shared=$(shared_of "$who" | comm -23 - "$work/shared-before" | grep . || true)
    [ -z "$shared" ] || fail "$who left files where every user can see: $shared"
  done
else
  shared=$(find /tmp /var/tmp /dev/shm -xdev -newer "$stamp" \( -iname '*glintra*' -o -iname '*pallima*' \) \
    -user "$(id -u)" -printf '%p\n' 2>/dev/null | grep -v "^$work" || true)
  [ -z "$shared" ] || fail "files left where every user can see: $shared"
fi
[ "$before" = "$(snapshot)" ] || fail "the read-only program folder changed"

# Root may write the program folder, and still writes nothing into it: the
# folder is the system's, its templates and temporary files root's own.
if $root; then
  chmod -R u+w "$stage"
  admin="$work/admin"
  mkdir -p "$admin"
  run_admin() {
    env -u GLINTRA_REGISTRY_DIR -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u XDG_CACHE_HOME -u XDG_STATE_HOME \
      HOME="$admin" XDG_RUNTIME_DIR="$admin" QT_QPA_PLATFORM=offscreen "$@"
  }
  before=$(snapshot)
  run_admin "$app/glintra" register >/dev/null || fail "root: register failed"
  run_admin "$app/glintra" new "$admin/w.pgt" >/dev/null || fail "root: new failed"
  out=$(run_admin "$app/glintra" save-template "$admin/w.pgt" Admins) || fail "root: save-template failed: $out"
  [ "$out" = "wrote $admin/.local/share/PallimaGlintra/Templates/Admins_PageletServer.Glintra.pgt" ] ||
    fail "root saved the template elsewhere: $out"
  status=0
  run_admin env GLINTRA_QUIT_AFTER_PAINT=1 timeout 120 "$app/PallimaGlintra" </dev/null \
    >"$logs/admin-gui.log" 2>&1 || status=$?
  [ "$status" -eq 0 ] || fail "root: the program ended with $status: $(cat "$logs/admin-gui.log")"
  [ "$before" = "$(snapshot)" ] || fail "root wrote into the installed program folder: $(snapshot)"
fi
echo "two users: ok"
