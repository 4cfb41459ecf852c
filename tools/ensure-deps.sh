#!/usr/bin/env bash
# Installs the Debian packages the build needs when they are missing: with apt-get when
# run as root, otherwise prints the exact command to run and stops. When another program
# holds the package locks (a fresh desktop's automatic updates hold them for minutes after
# boot), it says so and waits for them, up to VORNEL_APT_LOCK_WAIT seconds (600), then goes
# on; apt-get itself is also told to wait that long, in case a lock is taken again just
# before it starts.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev
  libpugixml-dev libsqlite3-dev libgtest-dev libgmock-dev
  libfontconfig-dev fontconfig fonts-dejavu-core libdbus-1-dev
)
packages+=("$@")
lock_wait=${VORNEL_APT_LOCK_WAIT:-600}

# The process holding a POSIX lock (as apt and dpkg take them) on a file, asked of the
# kernel with F_GETLK, which takes no lock itself; nothing when the file is free or absent.
# Perl is part of every Debian system.
lock_holder() {
  [ -e "$1" ] || return 0
  perl -MFcntl -e '
    open(my $f, "<", $ARGV[0]) or exit 0;
    my $query = pack("s s x4 q q i x4", F_WRLCK, SEEK_SET, 0, 0, 0);
    fcntl($f, F_GETLK, $query) or exit 0;
    my ($type, undef, undef, undef, $pid) = unpack("s s x4 q q i x4", $query);
    print "$pid\n" if $type != F_UNLCK;' "$1"
}

# Waits until no other program holds dpkg's locks or apt's package list lock (where this
# system's apt keeps them), at most lock_wait seconds; false when they stay held.
wait_for_package_locks() {
  local status lists file holder said= waited=0
  eval "$(apt-config shell status Dir::State::status/f lists Dir::State::lists/d)"
  local admin=${status%/*}
  while :; do
    holder=
    for file in "$admin/lock-frontend" "$admin/lock" "${lists%/}/lock"; do
      holder=$(lock_holder "$file")
      [ -z "$holder" ] || break
    done
    if [ -z "$holder" ]; then
      [ -z "$said" ] || echo "The package lock is free after ${waited} s; going on."
      return 0
    fi
    if [ -z "$said" ]; then
      echo "Waiting for $file, held by process $holder ($(cat "/proc/$holder/comm" 2>/dev/null || echo gone))" \
        "(another program is installing or updating packages); waiting up to ${lock_wait} s."
      said=yes
    fi
    if [ "$waited" -ge "$lock_wait" ]; then
      echo "The package lock is still held after ${lock_wait} s; try again once the other program is done." >&2
      return 1
    fi
    sleep 1
    waited=$((waited + 1))
  done
}

apt_get() {
  wait_for_package_locks
  apt-get -o "DPkg::Lock::Timeout=${lock_wait}" "$@"
}

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt_get update -qq
  apt_get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "These packages are needed: ${missing[*]}"
  echo "Run:  sudo apt-get install ${missing[*]}"
  exit 1
fi
