#!/bin/sh
# The program installed where its user cannot write (as under /usr): a
# template the user saves goes to the user's own folder, is listed after the
# shipped ones, and nothing is written into the program's folder.
# Run as: readonly.sh <build folder> <empty folder>
set -eu
build=$1
stage=$2
chmod -R u+w "$stage" 2>/dev/null || true
rm -rf "$stage"
DESTDIR="$stage" cmake --install "$build" --prefix /opt/glintra-ro >/dev/null
app="$stage/opt/glintra-ro/lib/pallima-glintra"
home=$(mktemp -d)
trap 'chmod -R u+w "$stage"; rm -rf "$home"' EXIT
chmod -R a-w "$stage"
as=""
if [ "$(id -u)" -eq 0 ]; then
  # root writes anywhere: the program runs as a user of no rights instead.
  chown -R nobody "$home"
  chmod 755 "$home"
  as="setpriv --reuid=nobody --regid=nogroup --clear-groups --"
fi
run() {
  env HOME="$home" XDG_DATA_HOME="$home/data" XDG_CACHE_HOME="$home/cache" GLINTRA_REGISTRY_DIR="$home/registry" \
    $as "$app/glintra" "$@"
}
fail() {
  echo "readonly install: $*" >&2
  exit 1
}
before=$(cd "$app" && find . | sort)

run register >/dev/null || fail "register failed"
run new "$home/w.pgt" >/dev/null || fail "new failed"
[ -w "$app" ] && [ "$(id -u)" -ne 0 ] && fail "the program folder is writable"
out=$(run save-template "$home/w.pgt" Mine --description "my own") || fail "save-template failed: $out"
own="$home/data/PallimaGlintra/Templates/Mine_PageletServer.Glintra.pgt"
[ "$out" = "wrote $own" ] || fail "saved elsewhere: $out"
[ -f "$own" ] || fail "no template at $own"

list=$(run templates) || fail "templates failed"
last=$(printf '%s\n' "$list" | tail -n 1)
[ "$last" = "$(printf 'Mine\tmy own\t%s' "$own")" ] || fail "the user's template is not listed last: $last"
printf '%s\n' "$list" | grep -q "^Normal	" || fail "the shipped templates are not listed: $list"

if run save-template "$home/w.pgt" Mine 2>/dev/null; then
  fail "a second template of the same name was saved"
fi
if run save-template "$home/w.pgt" Normal 2>/dev/null; then
  fail "a template named like a shipped one was saved"
fi

after=$(cd "$app" && find . | sort)
[ "$before" = "$after" ] || fail "the program folder changed"
echo "readonly install: ok"
