#!/bin/sh
# The desktop game on broken copies of its content stops before its window (exit 3), naming the
# broken file and what is wrong with it on stderr (and in a message box where there is a
# display; none here). A named pipe in the place of a file must not hold it up: each run has a
# bounded wait, which only catches a hang.
#   desktop_refuses_broken_content.sh GAME CONTENT_DIR
game=$1
content=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

# try NAME EXPECTED-TEXT SPOIL-COMMAND...: the spoil command runs in a fresh copy of the content.
try() {
  name=$1 want=$2
  shift 2
  rm -rf "$work/content" && cp -r "$content" "$work/content"
  (cd "$work/content" && "$@") || { echo "FAIL $name: could not spoil the content"; failed=1; return; }
  env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
    timeout -s KILL 120 "$game" --content "$work/content" --save-dir "$work/save" 2>"$work/err" >/dev/null
  rc=$?
  if [ $rc -ne 3 ] || ! grep -qF "$want" "$work/err"; then
    echo "FAIL $name: exit $rc (want 3), stderr:"
    cat "$work/err"
    failed=1
  else
    echo "ok   $name: $(tail -n 1 "$work/err")"
  fi
}

pipe_for() { rm "$1" && mkfifo "$1"; }
drop_line() { grep -vF "$2" "$1" >"$1.new" && mv "$1.new" "$1"; }
cut_half() { head -c $(($(wc -c <"$1") / 2)) "$1" >"$1.new" && mv "$1.new" "$1"; }

try "a named pipe for a picture" "pictures/btn_start.png: not a regular file (a named pipe)" pipe_for pictures/btn_start.png
try "a named pipe for the string file" "font/resource_kr.xml: not a regular file (a named pipe)" pipe_for font/resource_kr.xml
try "a named pipe for a sound" "sound/sound_btn.mp3: not a regular file (a named pipe)" pipe_for sound/sound_btn.mp3
try "a frame missing from room 28's frame list" "atlases/xml_stage28.xml: no frame 'button.png'" \
  drop_line atlases/xml_stage28.xml 'name="button.png"'
try "a hint line missing" "font/resource_kr.xml: no entry for the key 'hint12_001'" \
  drop_line font/resource_kr.xml 'key="hint12_001"'
try "a cut-off font" "font/NanumGothicBold.ttf: cut off" cut_half font/NanumGothicBold.ttf
# Every sound must be MP3: a MIDI header in a music slot and in an effect slot, and a WAV file.
midi() { printf 'MThd\000\000\000\006\000\001\000\000\000\140' >"$1"; }
wav() {
  printf 'RIFF\044\000\000\000WAVEfmt \020\000\000\000\001\000\001\000' >"$1"
  printf '\042\126\000\000\104\254\000\000\002\000\020\000data\000\000\000\000' >>"$1"
}
try "a MIDI file as the title music" "sound/bgm_title.mp3: not an MP3 sound (a MIDI file)" midi sound/bgm_title.mp3
try "a MIDI file as the click" "sound/sound_btn.mp3: not an MP3 sound (a MIDI file)" midi sound/sound_btn.mp3
try "a WAV file as the door" "sound/sound_door.mp3: not an MP3 sound (a WAV file)" wav sound/sound_door.mp3
# Sparse, so it costs no disk; read whole it would take gigabytes (std::bad_alloc under a limit).
try "a 3 GB sound" "sound/sound_knock.mp3: too large" truncate -s 3G sound/sound_knock.mp3
exit $failed
