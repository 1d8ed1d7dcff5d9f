#!/usr/bin/env bash
# Installs what the build and the tests need on Debian 12, only what is missing, without prompts.
# Recommended packages are left out, so the few that matter are named: fonts-wine gives Wine its
# Marlett font, without which it draws the caption buttons as letters.
set -euo pipefail
export DEBIAN_FRONTEND=noninteractive

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

native_pkgs=(cmake ninja-build g++ clang libclang-rt-14-dev libgtest-dev libgmock-dev googletest
  libbenchmark-dev libhunspell-dev hunspell-en-us libsqlite3-dev unicode-data wordnet-base wordnet wordnet-dev wamerican wbritish
  espeak-ng g++-mingw-w64-i686-posix gcc-mingw-w64-i686-posix mingw-w64-i686-dev binutils-mingw-w64-i686
  xvfb xauth imagemagick xdotool wine wine32:i386 fonts-wine dpkg-dev python3 fp-utils-3.2.2)

missing=()
for p in "${native_pkgs[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if ! dpkg --print-foreign-architectures | grep -qx i386; then
  $SUDO dpkg --add-architecture i386
fi
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
