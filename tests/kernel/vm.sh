#!/usr/bin/env bash
# Boots Debian's own kernel under QEMU with a small busybox initramfs and runs a guest script there.
#
#   vm.sh prepare WORK SRC                 installs the host tools, fetches and unpacks the kernel and udev
#   vm.sh run WORK SRC GUEST [FILE...] [--system PATH...]
#                                          builds the initramfs with GUEST and FILEs (files or folders) in
#                                          /opt/quellix and each PATH of the host at its own path, boots it
# Executables and shared libraries are copied with the libraries ldd lists for them.
#
# The guest script's exit status comes back as a marker line on the serial console; `run` fails when
# the marker is missing or not 0. The console log is kept in WORK/vm.log; QUELLIX_VM_RUN_DIR puts it,
# the initramfs and its tree (both removed once used) in another directory, so that two runs can
# share WORK. What the guest writes to its second serial port, /dev/ttyS1, lands in ttyS1.out next
# to the log.
set -euo pipefail

fail() {
    echo "vm.sh: $*" >&2
    exit 1
}

[ $# -ge 3 ] || fail "usage: vm.sh prepare WORK SRC | vm.sh run WORK SRC GUEST [FILE...]"
mode=$1
work=$2
src=$3
shift 3
mkdir -p "$work"
work=$(cd "$work" && pwd)

# What the VM needs on the host; each package is installed when one of its tools is missing. The X
# server, its keymap compiler and xdotool run in the guest for the whole-program test.
host_tools=(qemu-system-x86_64:qemu-system-x86 busybox:busybox-static cpio:cpio dpkg-deb:dpkg apt-get:apt
            ldd:libc-bin Xvfb:xvfb xkbcomp:x11-xkb-utils xdotool:xdotool)

check_tools() {
    local missing=() entry
    for entry in "${host_tools[@]}"; do
        command -v "${entry%%:*}" >/dev/null 2>&1 || missing+=("${entry#*:}")
    done
    if [ ${#missing[@]} -gt 0 ] && [ "${1:-}" = install ]; then
        bash "$src/scripts/deps.sh" "${missing[@]}" || fail "could not install ${missing[*]}"
        check_tools
        return
    fi
    for entry in "${host_tools[@]}"; do
        command -v "${entry%%:*}" >/dev/null 2>&1 ||
            fail "missing tool ${entry%%:*} (Debian package ${entry#*:})"
    done
    # The initramfs has no libraries for busybox: it must be the static one.
    if ldd "$(command -v busybox)" >/dev/null 2>&1; then
        fail "busybox is dynamically linked: install the Debian package busybox-static"
    fi
}

# Name of the kernel package linux-image-amd64 depends on (linux-image-6.1.0-N-amd64).
kernel_package() {
    apt-cache depends linux-image-amd64 2>/dev/null | awk '/Depends: linux-image-[0-9]/ { print $2; exit }'
}

prepare() {
    check_tools install
    local kpkg
    kpkg=$(kernel_package)
    if [ -z "$kpkg" ]; then
        . "$src/scripts/apt.sh"
        apt_get update -qq || true
        kpkg=$(kernel_package)
    fi
    [ -n "$kpkg" ] || fail "apt cannot resolve the package linux-image-amd64 (is a Debian 12 package source set up?)"

    mkdir -p "$work/debs"
    if ! ls "$work/debs/${kpkg}_"*.deb >/dev/null 2>&1 || ! ls "$work/debs/udev_"*.deb >/dev/null 2>&1; then
        rm -f "$work/debs/"*.deb
        (cd "$work/debs" && apt-get download -q "$kpkg" udev) || fail "apt-get download $kpkg udev failed"
    fi
    local kdeb udeb
    kdeb=$(ls "$work/debs/${kpkg}_"*.deb)
    udeb=$(ls "$work/debs/udev_"*.deb)

    # Of the kernel package only the kernel and the three modules: the rest is 400 MB.
    local stamp="kernel and HID modules: $kdeb $udeb"
    if [ "$(cat "$work/unpacked.stamp" 2>/dev/null)" != "$stamp" ]; then
        rm -rf "$work/kernel" "$work/udev"
        mkdir -p "$work/kernel"
        dpkg-deb --fsys-tarfile "$kdeb" | tar -x -C "$work/kernel" --wildcards './boot/vmlinuz-*' \
            '*/kernel/drivers/hid/hid.ko' '*/kernel/drivers/hid/hid-generic.ko' '*/kernel/drivers/hid/uhid.ko' ||
            fail "cannot unpack $kdeb"
        dpkg-deb -x "$udeb" "$work/udev" || fail "cannot unpack $udeb"
        echo "$stamp" >"$work/unpacked.stamp"
    fi
    ls "$work"/kernel/boot/vmlinuz-* >/dev/null 2>&1 || fail "no vmlinuz in $kdeb"
    local m
    for m in hid hid-generic uhid; do
        [ -n "$(module_path "$m")" ] || fail "no $m.ko in $kdeb"
    done
    [ -x "$work/udev/bin/udevadm" ] || fail "no udevadm in $udeb"
    echo "vm.sh: kernel $kpkg and $(basename "$udeb") ready in $work"
}

module_path() {
    find "$work/kernel/lib/modules" -path "*/kernel/drivers/hid/$1.ko" 2>/dev/null | head -n 1
}

# Copies an executable and the shared libraries ldd lists for it, each at its own path.
copy_with_libs() {
    local exe=$1 dest=$2 lib
    cp -L "$exe" "$dest"
    copy_libs "$exe"
}

copy_libs() {
    local lib
    while read -r lib; do
        [ -e "$root$lib" ] && continue
        mkdir -p "$root$(dirname "$lib")"
        cp -L "$lib" "$root$lib"
    done < <(ldd "$1" 2>/dev/null | grep -oE '/[^ ]+' || true)
}

is_elf() {
    [ -f "$1" ] && [ "$(head -c 4 "$1" | od -An -c | tr -d ' ')" = '177ELF' ]
}

# A file or folder of the host at the same path in the guest; ELF files bring their libraries.
copy_system_path() {
    local path=$1 f
    [ -e "$path" ] || fail "missing host path for the guest: $path"
    mkdir -p "$root$(dirname "$path")"
    cp -rL --preserve=timestamps "$path" "$root$(dirname "$path")/"
    while read -r f; do
        if [ -x "$f" ] || [[ $f == *.so* ]]; then
            is_elf "$f" && copy_libs "$f"
        fi
    done < <(find "$path" -follow -type f 2>/dev/null)
}

build_initramfs() {
    local guest=$1
    shift
    root="$run_dir/root"
    rm -rf "$root"
    mkdir -p "$root"/{bin,sbin,proc,sys,dev,run,tmp,lib/modules,etc/udev/rules.d,opt/quellix}
    cp -L "$(command -v busybox)" "$root/bin/busybox"
    local m
    for m in hid hid-generic uhid; do
        cp "$(module_path "$m")" "$root/lib/modules/"
    done
    copy_with_libs "$work/udev/bin/udevadm" "$root/sbin/udevadm"
    ln -s udevadm "$root/sbin/systemd-udevd"
    cp "$guest" "$root/opt/quellix/guest.sh"
    local f system=0
    for f in "$@"; do
        if [ "$f" = --system ]; then
            system=1
        elif [ "$system" -eq 1 ]; then
            copy_system_path "$f"
        elif [ ! -e "$f" ]; then
            fail "missing file for the guest: $f"
        elif [ -d "$f" ]; then
            cp -rL "$f" "$root/opt/quellix/"
        elif [ -x "$f" ]; then
            copy_with_libs "$f" "$root/opt/quellix/"
        else
            cp -L "$f" "$root/opt/quellix/"
        fi
    done
    # The sanitizer options of the host's test run hold inside the guest too.
    {
        local v
        for v in ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS; do
            [ -n "${!v:-}" ] && printf 'export %s=%q\n' "$v" "${!v}"
        done
        true
    } >"$root/opt/quellix/env"
    cat >"$root/init" <<'INIT'
#!/bin/busybox sh
/bin/busybox --install -s /bin
export PATH=/bin:/sbin HOME=/root
mount -t proc proc /proc
mount -t sysfs sys /sys
mount -t devtmpfs dev /dev
mount -t tmpfs run /run
mount -t tmpfs tmp /tmp
for m in hid hid-generic uhid; do
    insmod /lib/modules/$m.ko || echo "init: insmod $m failed"
done
systemd-udevd --daemon || echo "init: systemd-udevd failed"
cd /opt/quellix
. ./env
sh ./guest.sh
rc=$?
echo "QUELLIX_VM_RESULT=$rc"
echo "QUELLIX_VM_RESULT=$rc" >/dev/kmsg
poweroff -f
INIT
    chmod +x "$root/init"
    (cd "$root" && find . | cpio -o -H newc --quiet) >"$run_dir/initramfs.cpio" || fail "cpio failed"
    # The tree, and the archive after the boot, take hundreds of MB a run (the sanitizer build's
    # program and Qt): neither stays in the build folder.
    rm -rf "$root"
}

run() {
    [ $# -ge 1 ] || fail "run needs a guest script"
    check_tools
    local kernel
    kernel=$(ls "$work"/kernel/boot/vmlinuz-* 2>/dev/null | head -n 1)
    [ -n "$kernel" ] || fail "no kernel in $work: run 'vm.sh prepare' first"
    run_dir=${QUELLIX_VM_RUN_DIR:-$work}
    mkdir -p "$run_dir"
    build_initramfs "$@"

    local log="$run_dir/vm.log" rc=0
    rm -f "$log" "$run_dir/ttyS1.out"
    # Software emulation: a KVM boot hung on these machines.
    timeout -k 5 "${QUELLIX_VM_TIMEOUT:-150}" qemu-system-x86_64 \
        -accel tcg -cpu max -smp 2 -m "${QUELLIX_VM_MEMORY:-2048}" \
        -nographic -monitor none -serial "file:$log" -serial "file:$run_dir/ttyS1.out" -nic none -no-reboot \
        -kernel "$kernel" -initrd "$run_dir/initramfs.cpio" \
        -append "console=ttyS0 panic=-1 random.trust_cpu=on" </dev/null || rc=$?
    rm -f "$run_dir/initramfs.cpio"
    [ -f "$log" ] && tr -d '\r' <"$log"
    [ "$rc" -eq 124 ] && fail "the VM did not power off within ${QUELLIX_VM_TIMEOUT:-150} s (log: $log)"
    [ "$rc" -eq 0 ] || fail "qemu failed with status $rc (log: $log)"
    local result
    result=$(tr -d '\r' <"$log" | grep -oE 'QUELLIX_VM_RESULT=[0-9]+' | head -n 1 | cut -d= -f2 || true)
    [ -n "$result" ] || fail "no result marker in the VM log: the guest did not finish (log: $log)"
    [ "$result" -eq 0 ] || fail "the guest's tests failed with status $result (log: $log)"
    echo "vm.sh: guest passed (log: $log)"
}

case "$mode" in
    prepare) prepare ;;
    run) run "$@" ;;
    *) fail "unknown mode $mode" ;;
esac
