# What the scripts share. Sourced, not run.

set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

# need <package>...: installs those of the Debian packages that are missing.
need() {
  local package missing=() as_root=()
  for package in "$@"; do
    if [[ $(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null) != installed ]]; then
      missing+=("$package")
    fi
  done
  ((${#missing[@]} > 0)) || return 0

  ((EUID == 0)) || as_root=(sudo)
  echo "Installing missing Debian packages${as_root[*]:+ through sudo}: ${missing[*]}"
  "${as_root[@]}" apt-get update -qq
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# configure <preset>: sets up build/<preset>, unless that has been done.
configure() {
  need g++ cmake ninja-build pkgconf nettle-dev libexpat1-dev libgtest-dev libgmock-dev tzdata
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
