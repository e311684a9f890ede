#!/bin/sh
# Two games on one save folder: while the desktop game runs on it (no display: the dummy video
# driver), a second start of the desktop game or of the replay tool is refused with exit 4 and a
# message naming the folder, and leaves the record exactly as it is. Once the first game is
# killed with SIGKILL, the next start plays on the folder as usual: nothing is left to clear.
# Every run and every wait is bounded, so a hang fails the test instead of stalling it.
#   two_games_on_one_save_folder.sh GAME REPLAY CONTENT_DIR
game=$1
replay=$2
content=$3
work=$(mktemp -d)
save="$work/save"
first=
cleanup() {
  [ -n "$first" ] && kill -9 "$first" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
failed=0
fail() {
  echo "FAIL $*"
  failed=1
}
headless() { env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$@"; }
# The record as it stands: its inode, size, time and bytes, so a rewrite of the same bytes shows.
look() { stat -c '%i %s %Y.%y' "$save/info.rec" && cksum <"$save/info.rec" && ls -A "$save"; }

mkdir -p "$save"
# The player has reached room 9; the other fields are left for the first game's start to fill
# in, which shows that it has started (and holds the folder, which it claims before that).
printf '# thirty-rooms save record v1\nstage=9\n' >"$save/info.rec"

# The first game, bounded from outside; its own id (under timeout) is the one to kill.
env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
  timeout -s KILL 300 "$game" --content "$content" --save-dir "$save" >"$work/first.log" 2>&1 &
bound=$!
i=0
until grep -q '^effect=true$' "$save/info.rec" 2>/dev/null; do
  i=$((i + 1))
  if [ $i -gt 600 ] || ! kill -0 $bound 2>/dev/null; then
    echo "FAIL the first game did not start:"
    cat "$work/first.log"
    exit 1
  fi
  sleep 0.1
done
first=$(pgrep -P $bound)
[ -n "$first" ] || { echo "FAIL no game under timeout $bound"; exit 1; }
before=$(look)

# A script that would roll the record back: the music switch on the title, as in the other copy.
printf 'wait 3500\nexpect status 61\ntap 715 40\nexpect save sound false\n' >"$work/switch.replay"

# second NAME COMMAND...: a second start on the folder in use.
second() {
  name=$1
  shift
  "$@" >"$work/second.log" 2>&1
  rc=$?
  if [ $rc -ne 4 ] || ! grep -qF "already running on the save folder" "$work/second.log" ||
    ! grep -qxF "$save" "$work/second.log"; then
    fail "$name: exit $rc (want 4), output:"
    cat "$work/second.log"
  else
    echo "ok   $name: $(tr '\n' ' ' <"$work/second.log")"
  fi
  [ "$(look)" = "$before" ] || fail "$name: the record or its folder changed: $(look) / was $before"
  grep -q '^stage=9$' "$save/info.rec" || fail "$name: stage 9 is gone"
}
second "the replay tool" timeout -s KILL 120 "$replay" --content "$content" --save-dir "$save" \
  --shots "$work/shots" "$work/switch.replay"
second "a second desktop game" headless timeout -s KILL 120 "$game" --content "$content" --save-dir "$save"
kill -0 "$first" 2>/dev/null || fail "the first game ended meanwhile"

# Killed outright: the claim goes with it, and the next start plays and saves.
kill -9 "$first"
wait $bound 2>/dev/null
first=
printf 'wait 3500\nexpect status 61\nexpect save stage 9\ntap 715 40\nexpect save sound false\n' >"$work/after.replay"
timeout -s KILL 120 "$replay" --check-invariants --content "$content" --save-dir "$save" --shots "$work/shots" \
  "$work/after.replay" >"$work/after.log" 2>&1
rc=$?
if [ $rc -ne 0 ]; then
  fail "after kill -9: the replay tool exits $rc (want 0):"
  cat "$work/after.log"
elif ! grep -q '^sound=false$' "$save/info.rec" || ! grep -q '^stage=9$' "$save/info.rec"; then
  fail "after kill -9: the record does not hold the new start's values:"
  cat "$save/info.rec"
else
  echo "ok   after kill -9 the next start plays and saves"
fi
exit $failed
