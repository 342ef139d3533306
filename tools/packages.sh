# One way for every script to get the Debian packages it needs. Source it
# (POSIX sh or bash), then:
#
#   need_packages [--with-recommends] PACKAGE...
#
# Installs those not installed yet, quietly, through sudo when not root.
# The package lists are refreshed once per run, and only when something is
# missing (BB_APT_UPDATED, exported, tells scripts called later).

# Runs a command as root: directly when root, through sudo otherwise.
as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# Refreshes the package lists unless this run already did.
apt_update_once() {
  [ -n "${BB_APT_UPDATED:-}" ] && return 0
  as_root apt-get update -qq
  BB_APT_UPDATED=1
  export BB_APT_UPDATED
}

# Makes a foreign architecture's packages installable (wine32 is i386).
need_architecture() {
  dpkg --print-foreign-architectures | grep -qx "$1" && return 0
  as_root dpkg --add-architecture "$1"
  BB_APT_UPDATED=  # the new architecture's lists are not there yet
}

need_packages() {
  _bb_recommends=--no-install-recommends
  if [ "${1:-}" = --with-recommends ]; then
    _bb_recommends=
    shift
  fi
  _bb_missing=
  for _bb_p in "$@"; do
    dpkg-query -W -f='${Status}' "$_bb_p" 2>/dev/null | grep -q "ok installed" || _bb_missing="$_bb_missing $_bb_p"
  done
  [ -z "$_bb_missing" ] && return 0
  echo "installing$_bb_missing" >&2
  apt_update_once
  # shellcheck disable=SC2086  # one word per package
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $_bb_recommends $_bb_missing >/dev/null
}
