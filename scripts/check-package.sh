#!/usr/bin/env bash
# check-package.sh PACKAGE.deb ROOT...: asks apt in each root, as root, whether the package
# would install there, and lists the libraries it would bring. Nothing is installed.
#
# A root is a minimal system of the release to check, made once with debootstrap, e.g.
#   debootstrap --variant=minbase bookworm /srv/roots/bookworm
# and given a current package list with `chroot ROOT apt-get update`. A root of a release
# with the renamed t64 libraries (Debian 13, Ubuntu 24.04) shows that the names dpkg-shlibdeps
# wrote on the build machine are still provided there.
set -euo pipefail
if [ $# -lt 2 ]; then
  echo "usage: $0 PACKAGE.deb ROOT..." >&2
  exit 2
fi
deb="$(realpath "$1")"
shift
failed=0
for root in "$@"; do
  name="$(. "$root/etc/os-release" && echo "$PRETTY_NAME")"
  cp "$deb" "$root/tmp/"
  if out="$(chroot "$root" apt-get install -s "/tmp/$(basename "$deb")" 2>&1)"; then
    echo "$name: installs"
    printf '%s\n' "$out" | grep -E '^Inst (glyphwright|libqt6(core|gui|widgets)|libpng|qt6-qpa|fonts-dejavu-core)' |
      sed 's/^/  /' || true
  else
    echo "$name: does NOT install"
    printf '%s\n' "$out" | sed 's/^/  /'
    failed=1
  fi
  rm -f "$root/tmp/$(basename "$deb")"
done
exit $failed
