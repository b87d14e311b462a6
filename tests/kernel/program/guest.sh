# Runs inside the VM (busybox sh, in /opt/quellix): the whole program against the uhid mouse, on
# Xvfb, one scenario after the other (scenarios/*.scn). For each scenario it keeps the HID trace,
# stderr, the steps with their times, the program's exit and its data folder; all of it goes back
# to the host as a base64 tar on /dev/ttyS1, where the checks run (ScenarioCheck.cpp, which also
# describes the expectations). The steps, one per line:
#   kinds LIST             the kinds the uhid mouse starts with (wired,receiver,ble; default wired)
#   start                  the program, with a fresh data folder and the HID trace, until its window shows
#   click X Y              a left click at design coordinates of the main window (scale 1)
#   click-box X Y          a left click into the newest box over the main window
#   event KIND [HEX...]    an event report from the mouse; unplug KIND, plug KIND, vanish KIND,
#                          ack on|off, link up|down: the same commands of quellix-uhid-mouse
#   sigterm                SIGTERM to the program
#   exits [S]              waits up to S seconds (10) for the program to end
#   settle [MS]            waits until the wire has been still for MS ms (700) and no box is open
#   wait S                 sleeps S seconds
#   windows                notes the sizes of the program's shown windows
#   shot                   keeps the screen as shot.<step>.xwd (for looking into a failure)
cp 70-quellix.rules /etc/udev/rules.d/ && udevadm control --reload || exit 1
export LANG=C.UTF-8 DISPLAY=:0 XDG_RUNTIME_DIR=/tmp/runtime HOME=/root PATH=/usr/bin:$PATH
mkdir -p /tmp/runtime /var/lib/xkb /tmp/.X11-unix /tmp/fb /dev/shm /tmp/out /root
chmod 700 /tmp/runtime
mount -t tmpfs shm /dev/shm

now_ms() {
    local up rest
    read -r up rest </proc/uptime
    echo $((${up%.*}${up#*.} * 10))
}

# Waits up to $1 tenths of a second for the command in the remaining arguments to succeed.
wait_for() {
    local tenths=$1 i=0
    shift
    while ! "$@" >/dev/null 2>&1; do
        i=$((i + 1))
        [ "$i" -ge "$tenths" ] && return 1
        sleep 0.1
    done
}

# The framebuffer is an XWD file in /tmp/fb: `shot` copies it.
Xvfb :0 -screen 0 1280x1024x24 -nolisten tcp -fbdir /tmp/fb >/tmp/out/xvfb.log 2>&1 &
wait_for 300 test -S /tmp/.X11-unix/X0 || {
    echo "guest: Xvfb did not start"
    cat /tmp/out/xvfb.log
    exit 1
}
echo "guest: Xvfb up at $(now_ms) ms"

fault() {
    echo "$*" >>"$out/faults"
    echo "guest: $name: $*"
}

mark() {
    echo "$(now_ms) $*" >>"$out/steps"
}

mouse_answered() {
    [ "$(wc -l <"$out/mouse.log")" -gt "$1" ]
}

# One command to the uhid mouse; its answer must be "ok".
mouse() {
    local before
    before=$(wc -l <"$out/mouse.log")
    echo "$*" >&3
    wait_for 100 mouse_answered "$before" || {
        fault "the mouse did not answer: $*"
        return
    }
    tail -n 1 "$out/mouse.log" | grep -q '^ok' || fault "the mouse refused: $* ($(tail -n 1 "$out/mouse.log"))"
}

# The program's shown windows: the main window, boxes, the on-screen display.
visible_windows() {
    [ -n "$qpid" ] && xdotool search --onlyvisible --pid "$qpid" 2>/dev/null
}

# The program's windows other than the main one: message boxes and progress boxes.
other_windows() {
    visible_windows | grep -vx "$win"
}

program_running() {
    [ -n "$qpid" ] && kill -0 "$qpid" 2>/dev/null
}

start_program() {
    XDG_CONFIG_HOME=$data QUELLIX_HID_TRACE=$out/trace ./quellix >"$out/stdout" 2>"$out/stderr" &
    qpid=$!
    if ! wait_for 600 visible_windows; then
        fault "no window within 60 s"
        return
    fi
    win=$(visible_windows | head -n 1)
}

# The wire is still for $1 ms and no box is open (at most 15 s).
settle() {
    local last=-1 size since i=0
    since=$(now_ms)
    while [ "$i" -lt 150 ]; do
        size=$(wc -c <"$out/trace" 2>/dev/null || echo 0)
        if [ "$size" != "$last" ] || [ -n "$(other_windows)" ]; then
            last=$size
            since=$(now_ms)
        elif [ $(($(now_ms) - since)) -ge "$1" ]; then
            return
        fi
        i=$((i + 1))
        sleep 0.1
    done
    fault "the program did not settle within 15 s"
}

# Waits up to $1 seconds for the program to end by itself.
await_exit() {
    local i=0 status
    while program_running && [ "$i" -lt $(($1 * 50)) ]; do
        i=$((i + 1))
        sleep 0.02
    done
    if program_running; then
        fault "still running after $1 s"
        return
    fi
    local ended
    ended=$(now_ms)
    wait "$qpid"
    status=$?
    echo "$ended $status" >"$out/exit"
    qpid=
}

# A left click at X Y in window W: click_in W X Y WHAT (WHAT names W in a fault).
click_in() {
    [ -n "$1" ] || {
        fault "no $4 to click"
        return
    }
    xdotool mousemove --sync --window "$1" "$2" "$3" click 1 || fault "xdotool click $2 $3 into the $4 failed"
}

record_windows() {
    local w
    for w in $(visible_windows); do
        xdotool getwindowgeometry "$w" 2>/dev/null | sed -n 's/.*Geometry: //p'
    done >"$out/windows.$step"
}

run_step() {
    local verb=$1
    shift
    case "$verb" in
        kinds) ;;
        start) start_program ;;
        click) click_in "$win" "$1" "$2" "main window" ;;
        click-box) click_in "$(other_windows | tail -n 1)" "$1" "$2" box ;; # the newest box
        event | unplug | plug | vanish | ack | link) mouse "$verb" "$@" ;;
        sigterm) program_running && kill -TERM "$qpid" ;;
        wait) sleep "$1" ;;
        settle) settle "${1:-700}" ;;
        exits) await_exit "${1:-10}" ;;
        windows) record_windows ;;
        shot) cp /tmp/fb/Xvfb_screen0 "$out/shot.$step.xwd" ;;
        *) fault "unknown step: $verb $*" ;;
    esac
}

run_scenario() {
    local file=$1 kinds line started
    name=$(basename "$file" .scn)
    out=/tmp/out/$name
    data=/tmp/data/$name
    mkdir -p "$out" "$data"
    : >"$out/steps"
    : >"$out/mouse.log"
    kinds=$(sed -n 's/^kinds  *//p' "$file" | head -n 1)
    started=$(now_ms)

    rm -f /tmp/mouse.in
    mkfifo /tmp/mouse.in
    ./quellix-uhid-mouse --kinds "${kinds:-wired}" </tmp/mouse.in >"$out/mouse.log" 2>&1 &
    local mpid=$!
    exec 3>/tmp/mouse.in
    wait_for 100 grep -q ready "$out/mouse.log" || fault "the mouse did not start"
    udevadm settle

    qpid=
    win=
    step=0
    while read -r line; do
        case "$line" in
            '' | '#'* | expect*) continue ;;
        esac
        step=$((step + 1))
        # A scenario that hangs must leave time for the others.
        if [ $(($(now_ms) - started)) -gt 60000 ]; then
            fault "more than 60 s: steps from $step on were not run"
            break
        fi
        mark "$step $line"
        # shellcheck disable=SC2086
        run_step $line
    done <"$file"

    if program_running; then
        kill -TERM "$qpid"
        await_exit 10
        if program_running; then
            kill -KILL "$qpid"
            wait "$qpid"
        fi
    fi
    echo quit >&3
    exec 3>&-
    wait "$mpid"
    udevadm settle
    cp -r "$data/GamingMouseData20251106C" "$out/data" 2>/dev/null
    echo "guest: $name done in $(($(now_ms) - started)) ms"
}

for scenario in scenarios/*.scn; do
    run_scenario "$scenario"
done

echo "guest: sending the results"
stty -F /dev/ttyS1 raw -echo 2>/dev/null
# The serial line runs at 115200 baud: bzip2 packs the scenarios' near-identical profiles best.
tar cf - -C /tmp/out . | bzip2 -9 | base64 >/dev/ttyS1
echo "QUELLIX_RESULTS_END" >/dev/ttyS1
echo "guest: all scenarios ran at $(now_ms) ms"
