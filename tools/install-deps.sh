#!/usr/bin/env bash
# Installs everything the build, the tests and the benchmarks need on Debian.
# Quiet and quick when all is there already.
set -euo pipefail

# With --fuzz also clang and its libFuzzer runtime, for tools/fuzz.sh.
fuzz_packages=()
if [ "${1:-}" = "--fuzz" ]; then fuzz_packages=(clang libclang-rt-dev); fi

packages=(
  cmake ninja-build g++ pkg-config "${fuzz_packages[@]}"
  qt6-base-dev qt6-base-dev-tools libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libjpeg62-turbo-dev
  xvfb xauth x11-utils
  fonts-dejavu-core
  locales
  libreoffice-calc libreoffice-dev
)

# The spreadsheet office as a desktop has it (the -nogui build would replace a user's office):
# Calc with a window-system plug-in, unless one is installed already.
if ! dpkg-query -W -f='${Status}\n' 'libreoffice-gtk3' 'libreoffice-gtk4' 'libreoffice-kf5' \
    'libreoffice-qt5' 'libreoffice-qt6' 2>/dev/null | grep -q "install ok installed"; then
  packages+=(libreoffice-gtk3)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

# The number tests run once under a locale whose decimal separator is a comma.
need_locale=0
locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$' || need_locale=1

[ ${#missing[@]} -eq 0 ] && [ $need_locale -eq 0 ] && exit 0

sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

if [ $need_locale -eq 1 ] || ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  "${sudo_cmd[@]}" sed -i 's/^# *de_DE.UTF-8 UTF-8/de_DE.UTF-8 UTF-8/' /etc/locale.gen
  grep -q '^de_DE.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' | "${sudo_cmd[@]}" tee -a /etc/locale.gen >/dev/null
  "${sudo_cmd[@]}" locale-gen >/dev/null
fi
