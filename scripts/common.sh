# What the scripts share. Sourced, not run.

set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

# need <package>...: installs those of the Debian packages that are missing, as root or through
# sudo. Without either, it names them and the command that installs them, and the script stops.
need() {
  local package missing=() as_root=()
  for package in $(printf '%s\n' "$@" | sort -u); do
    if [[ $(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null) != installed ]]; then
      missing+=("$package")
    fi
  done
  ((${#missing[@]} > 0)) || return 0

  if ((EUID != 0)); then
    if ! command -v sudo >/dev/null; then
      echo "These Debian packages are missing: ${missing[*]}" >&2
      fail "Install them as root with: apt-get install --no-install-recommends ${missing[*]}"
    fi
    as_root=(sudo)
  fi
  echo "Installing missing Debian packages${as_root[*]:+ through sudo}: ${missing[*]}"
  "${as_root[@]}" apt-get update -qq
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# What every build needs. A script that needs more asks for all of it at once.
build_packages=(g++ cmake ninja-build pkgconf nettle-dev libexpat1-dev libgtest-dev libgmock-dev tzdata)

# configure <preset>: sets up build/<preset>, unless that has been done.
configure() {
  need "${build_packages[@]}"
  [[ -f build/$1/build.ninja ]] || cmake --preset "$1" --log-level=WARNING
}

# build <preset> [<target>...]: builds in build/<preset>, everything by default.
build() {
  local preset=$1
  shift
  configure "$preset"
  cmake --build "build/$preset" --parallel "$(nproc)" --target "${@:-all}"
}

# Makes a temporary folder, $scratch, that is removed when the script ends.
make_scratch() {
  scratch=$(mktemp -d -t orvane-XXXXXX)
  trap 'rm -rf "$scratch"' EXIT
}

# start_standin <preset>: serves the fixture from another process, with $scratch as ORVANE_ROOT.
# The stand-in says when it listens, and ends when its input is closed, however the script ends.
start_standin() {
  export ORVANE_ROOT=$scratch
  mkfifo "$scratch/input" "$scratch/output"
  "build/$1/standin/orvane-standin" <"$scratch/input" >"$scratch/output" &
  standin=$!
  exec {to_standin}>"$scratch/input"
  read -r _ <"$scratch/output" || fail "The stand-in did not start."
}

stop_standin() {
  exec {to_standin}>&-
  wait "$standin"
}

fail() {
  echo "$*" >&2
  exit 1
}
