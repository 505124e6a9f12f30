#!/usr/bin/env bash
# Installs the build in BUILD_DIR to a scratch prefix, then runs the installed replay tool from
# / (far from the sources and the build) and checks that it reaches the main menu.
set -euo pipefail
build="$1"
prefix="$(mktemp -d "${TMPDIR:-/tmp}/gatehold-install-XXXXXX")"
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
test -x "$prefix/bin/gatehold"
test -f "$prefix/share/gatehold/content/game.json"
out="$(cd / && printf 'until MainMenu\nstate\n' | "$prefix/bin/gatehold-replay" --save-dir "$prefix/save" 2>&1)"
if ! grep -q '"scene":"MainMenu"' <<<"$out"; then
  printf 'the installed game did not reach the main menu:\n%s\n' "$out" >&2
  exit 1
fi
if grep -q 'cannot be read\|could not be read\|placeholder' <<<"$out"; then
  printf 'the installed game missed some of its content:\n%s\n' "$out" >&2
  exit 1
fi
# A content folder given on the command line wins; a wrong one is refused at once.
if (cd / && printf 'state\n' | "$prefix/bin/gatehold-replay" --content /nonexistent >/dev/null 2>&1); then
  echo 'a missing --content folder was accepted' >&2
  exit 1
fi
(cd / && printf 'until MainMenu\n' | "$prefix/bin/gatehold-replay" --content "$prefix/share/gatehold/content" \
  --save-dir "$prefix/save2" >/dev/null 2>&1)
echo "installed game reached the main menu from /"
