#!/usr/bin/env bash
# tools/ensure-deps.sh while another program holds the package locks, as a fresh desktop's
# automatic updates do after boot: it must say so, wait, and go on once they are free, or
# give up after its bounded wait. The locks are real POSIX locks held by a second process,
# on lock files where apt is configured (APT_CONFIG) to keep them for this test, so the
# machine's own package locks are never touched; apt-get itself is a stand-in on PATH that
# notes when it ran and with what, since a real one would install packages.
#   check_ensure_deps.sh <source folder>
set -euo pipefail

source=$(cd "$1" && pwd)
[ "$(id -u)" -eq 0 ] || { echo "SKIP: ensure-deps.sh installs only as root"; exit 77; }
work=$(mktemp -d)
holder=
trap '[ -z "$holder" ] || kill "$holder" 2>/dev/null; rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

mkdir -p "$work/dpkg" "$work/lists" "$work/bin"
touch "$work/dpkg/status" "$work/dpkg/lock-frontend" "$work/dpkg/lock" "$work/lists/lock"
cat >"$work/apt.conf" <<CONF
Dir::State::status "$work/dpkg/status";
Dir::State::lists "$work/lists/";
CONF
# The stand-in notes its arguments and whether any of the locks was held as it started.
cat >"$work/bin/apt-get" <<STANDIN
#!/usr/bin/env bash
state=free
for lock in "$work/dpkg/lock-frontend" "$work/dpkg/lock" "$work/lists/lock"; do
  perl -MFcntl -e 'open(my \$f, ">>", \$ARGV[0]) or die; fcntl(\$f, F_SETLK, pack("s s x4 q q i x4", F_WRLCK, SEEK_SET, 0, 0, 0)) or exit 1' "\$lock" || state=held
done
echo "\$state \$*" >>"\$APT_LOG"
STANDIN
chmod +x "$work/bin/apt-get"

# Holds a POSIX write lock on a file (apt's kind of lock) for some seconds, in the background.
hold_lock() {
  perl -MFcntl -e 'open(my $f, ">>", $ARGV[0]) or die "$!"; fcntl($f, F_SETLK, pack("s s x4 q q i x4", F_WRLCK, SEEK_SET, 0, 0, 0)) or die "lock: $!"; print "held\n"; STDOUT->flush; sleep $ARGV[1]' \
    "$1" "$2" >"$work/held" &
  holder=$!
  for _ in $(seq 100); do [ -s "$work/held" ] && return; sleep 0.05; done
  fail "could not hold $1"
}

# ensure-deps.sh asked for a package this machine does not have, so it runs apt-get.
ensure() {
  local status=0
  APT_CONFIG=$work/apt.conf APT_LOG=$work/apt.log PATH=$work/bin:$PATH VORNEL_APT_LOCK_WAIT=${1} \
    bash "$source/tools/ensure-deps.sh" vornel-absent-package-for-a-test >"$work/out" 2>&1 || status=$?
  return $status
}

# --- nothing holds the locks: apt-get runs at once, told to wait for a lock taken meanwhile
ensure 30 || fail "ensure-deps.sh failed with the locks free: $(cat "$work/out")"
grep -q '^free' "$work/apt.log" || fail "the stand-in saw a lock held: $(cat "$work/apt.log")"
! grep -q Waiting "$work/out" || fail "it waited for free locks: $(cat "$work/out")"
grep -q -- "-o DPkg::Lock::Timeout=30 update" "$work/apt.log" || fail "apt-get update ran as: $(cat "$work/apt.log")"
grep -q -- "-o DPkg::Lock::Timeout=30 install .*vornel-absent-package-for-a-test" "$work/apt.log" ||
  fail "apt-get install ran as: $(cat "$work/apt.log")"

# --- each lock held for 3 s: a message naming it and its holder, then on once it is free
for lock in dpkg/lock-frontend dpkg/lock lists/lock; do
  rm -f "$work/apt.log" "$work/held"
  hold_lock "$work/$lock" 3
  held_by=$holder
  ensure 60 || fail "ensure-deps.sh failed while $lock was held: $(cat "$work/out")"
  wait "$holder" || true
  holder=
  grep -q "Waiting for $work/$lock, held by process $held_by (perl)" "$work/out" ||
    fail "no message naming $lock and its holder: $(cat "$work/out")"
  grep -q "free after" "$work/out" || fail "no word that the lock came free: $(cat "$work/out")"
  [ "$(grep -c . "$work/apt.log")" -eq 2 ] || fail "apt-get ran $(grep -c . "$work/apt.log") times: $(cat "$work/apt.log")"
  ! grep -q '^held' "$work/apt.log" || fail "apt-get ran while $lock was held: $(cat "$work/apt.log")"
done

# --- a lock held for longer than the wait: it gives up with a reason, and runs nothing
rm -f "$work/apt.log" "$work/held"
hold_lock "$work/dpkg/lock-frontend" 30
status=0
ensure 2 || status=$?
[ "$status" -ne 0 ] || fail "ensure-deps.sh went on although the lock stayed held: $(cat "$work/out")"
grep -q "still held after 2 s" "$work/out" || fail "no reason given: $(cat "$work/out")"
[ ! -e "$work/apt.log" ] || fail "apt-get ran although the lock stayed held: $(cat "$work/apt.log")"
echo "ensure-deps.sh waits for the package locks, says so, and goes on or gives up"
