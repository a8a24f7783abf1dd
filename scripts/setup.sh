#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need; only those missing.
set -euo pipefail
packages=(
  build-essential cmake ninja-build ccache pkg-config
  libwxgtk3.2-dev libsqlite3-dev libpq-dev postgresql-15 nettle-dev libpoppler-cpp-dev libicu-dev libexpat1-dev
  libgtest-dev libgmock-dev libbenchmark-dev libpugixml-dev libxlsxwriter-dev libmimalloc-dev
  xvfb xauth xdotool fonts-dejavu-core python3
  libzint-dev libgtk-3-dev libxrender-dev libxdamage-dev libfreexl-dev libzip-dev zlib1g-dev python3-xlwt
  # the web site of the second engine library (HTTPS, JSON)
  libcurl4-openssl-dev nlohmann-json3-dev openssl
  fonts-liberation2 fonts-comic-neue fonts-urw-base35
  clang libclang-rt-14-dev clang-format
  wx3.2-i18n locales poppler-utils x11-apps imagemagick
  # the desktop's opener (xdg-open) the program hands spreadsheets and documents to
  xdg-utils
  # signing version packages (scripts/sign-update.py)
  python3-cryptography
  # mail and SMS gateways use the same libcurl; the tests' SMTP stand-in
  python3-aiosmtpd
  # the outside reader of the workbooks the program writes (tests)
  python3-openpyxl
  # the print server the printing tests start a private one of
  cups-daemon cups-client
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}"
fi

# The program speaks Polish: the toolkit's Polish catalogue comes with
# wx3.2-i18n, the native dialogs' texts and date rules with a Polish locale.
if ! locale -a 2>/dev/null | grep -qi '^pl_PL\.utf-\?8$'; then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" sed -i 's/^# *\(pl_PL\.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^pl_PL\.UTF-8 UTF-8' /etc/locale.gen || echo 'pl_PL.UTF-8 UTF-8' | "${sudo_cmd[@]}" tee -a /etc/locale.gen >/dev/null
  "${sudo_cmd[@]}" locale-gen >/dev/null
fi
