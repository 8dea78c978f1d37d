#!/usr/bin/env bash
# scripts/clean-root.sh COMMAND...: runs COMMAND as root in a minimal Debian 12 system made for the
# purpose, on a copy of this checkout (its tracked files and the untracked ones git does not ignore, as they
# are in the working tree, with its history), and returns the command's exit status. So a package that
# happens to be on this machine cannot hide a missing install step.
#
# The bare system is made by mmdebstrap from this machine's own apt sources and kept as a tarball in
# /var/cache/olvo-clean-root/, one a day, so that later runs that day start from it; nothing that the
# command installs is ever kept. The mounts live in a mount namespace of their own, so they are gone when
# the command ends, however it ends, and the copy is removed then.
set -euo pipefail

if [ $# -eq 0 ]; then
    echo "usage: scripts/clean-root.sh COMMAND..." >&2
    exit 2
fi
if [ "$(id -u)" -ne 0 ]; then
    echo "scripts/clean-root.sh makes a Debian system and mounts into it: run it as root." >&2
    exit 2
fi
source "$(dirname "$0")/setup.sh"
olvo_install_missing mmdebstrap

cache=/var/cache/olvo-clean-root
bare="$cache/bookworm-$(date +%Y-%m-%d).tar"
if [ ! -s "$bare" ]; then
    mkdir -p "$cache"
    rm -f "$cache"/bookworm-*.tar
    sources=()
    [ -s /etc/apt/sources.list ] && sources+=(/etc/apt/sources.list)
    for file in /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
        [ -s "$file" ] && sources+=("$file")
    done
    echo "Making a bare Debian 12 system (mmdebstrap, from ${sources[*]:-deb.debian.org})"
    # The name ends in .tar so that mmdebstrap writes a tarball.
    partial="$cache/partial.tar"
    if ! mmdebstrap --quiet --mode=root --variant=apt bookworm "$partial" "${sources[@]}"; then
        rm -f "$partial"
        echo "The clean Debian 12 system could not be made: mmdebstrap failed (see above)." >&2
        exit 1
    fi
    mv "$partial" "$bare"
fi

root=$(mktemp -d /var/tmp/olvo-clean-root.XXXXXX)
remove_root() {
    # The mounts went with their namespace; --one-file-system is a guard should one be left all the same.
    rm -rf --one-file-system "$root"
}
trap remove_root EXIT
trap 'exit 130' INT TERM
tar -xf "$bare" -C "$root"
cp /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true

checkout="$root/root/olvo"
mkdir -p "$checkout"
(cd "$OLVO_ROOT" && git ls-files -z --cached --others --exclude-standard \
    | while IFS= read -r -d '' file; do [ -e "$file" ] || [ -L "$file" ] && printf '%s\0' "$file"; done \
    | tar --null -T - -cf -) | tar -xf - -C "$checkout"
cp -a "$OLVO_ROOT/.git" "$checkout/.git"

echo "Running in a clean Debian 12 system: $*"
status=0
# A mount and PID namespace of its own: the mounts, and any process the command leaves behind, end with it.
unshare --mount --pid --fork --propagation private -- bash -c '
    set -e
    root=$1
    shift
    mount --rbind /dev "$root/dev"
    mount -t tmpfs -o mode=1777 tmpfs "$root/dev/shm"
    mount -t proc proc "$root/proc"
    mount --rbind /sys "$root/sys"
    mount -t tmpfs -o mode=1777 tmpfs "$root/tmp"
    exec chroot "$root" /usr/bin/env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        HOME=/root TERM="${TERM:-dumb}" CI="${CI:-}" bash -c "cd /root/olvo && exec \"\$@\"" command "$@"
' olvo-clean-root "$root" "$@" || status=$?
exit $status
