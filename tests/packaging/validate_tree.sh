#!/usr/bin/env bash
# validate_tree.sh desktop|appstream PREFIX: the installed desktop entry, or the AppStream
# metadata with the entry and icon it names, passes its validator without a single remark,
# pedantic ones included. appstreamcli before 1.0 (Debian 12) does not know <developer> yet
# and says so; that one remark is let through there.
set -uo pipefail
what="$1" prefix="$2"

case "$what" in
  desktop)
    out="$(desktop-file-validate "$prefix"/share/applications/*.desktop 2>&1)"
    status=$?
    remarks="$out"
    ;;
  appstream)
    out="$(appstreamcli validate-tree --pedantic --no-net --explain "$prefix" 2>&1)"
    status=$?
    remarks="$(printf '%s\n' "$out" | grep -E '^ *[EWIP]: ')"
    version="$(appstreamcli --version | sed -n 's/.*version: *//p')"
    if [ "${version%%.*}" = 0 ]; then
      remarks="$(printf '%s\n' "$remarks" | grep -v ': unknown-tag developer$')"
    fi
    ;;
  *)
    echo "usage: $0 desktop|appstream PREFIX" >&2
    exit 2
    ;;
esac

if [ $status -ne 0 ] || [ -n "$remarks" ]; then
  printf '%s\n' "$out"
  exit 1
fi
