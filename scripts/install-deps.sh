#!/usr/bin/env bash
# Installs the Debian packages needed to build Glyphwright and run all of its tests,
# skipping those already installed. Works as root, or through sudo for other users.
# Debian 12 or Ubuntu 24.04 and later (older releases lack CMake 3.25).
set -euo pipefail

packages=(
  # build
  build-essential cmake ninja-build qt6-base-dev libpng-dev fonts-dejavu-core
  # unit tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev
  # the end-to-end test: a virtual X server, input, screenshots, window messages
  xvfb xdotool imagemagick x11-xserver-utils python3 python3-xlib
  # the assembler tests of the converter's texts
  xa65 cc65 dasm
  # the installed tree: file-type and desktop caches, the metadata validators
  shared-mime-info desktop-file-utils appstream
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all ${#packages[@]} packages are already installed."
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "install-deps: not root and sudo is missing; install these as root: ${missing[*]}" >&2
  exit 1
fi

# A mirror may be briefly unreachable; try a few times before giving up.
retry() {
  local n
  for n in 1 2 3; do
    if "$@"; then return 0; fi
    echo "install-deps: '$*' failed (attempt $n of 3)" >&2
    sleep $((n * 5))
  done
  return 1
}

echo "install-deps: installing ${missing[*]}"
retry "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
retry "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
  apt-get install -y -q --no-install-recommends "${missing[@]}"
