# shellcheck shell=bash
# Sourced by run.sh and test.sh: installs the Debian packages the build and
# the tests need, only those that are missing. Needs root (or sudo) only
# when something has to be installed.
quillstone_ensure_packages() {
  local wanted=(cmake g++ make pkg-config libncurses-dev libgtest-dev libbenchmark-dev tmux python3
                python3-vobject libhpdf-dev libutf8proc-dev fonts-dejavu-core poppler-utils qpdf
                groff-base sqlite3 procps shellcheck libclang-rt-14-dev cups printer-driver-cups-pdf
                libreoffice-calc-nogui)
  local missing=()
  local pkg
  for pkg in "${wanted[@]}"; do
    if ! dpkg -s "$pkg" >/dev/null 2>&1; then missing+=("$pkg"); fi
  done
  if [ "${#missing[@]}" -eq 0 ]; then return 0; fi
  echo "Installing missing packages: ${missing[*]}" >&2
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then sudo=(sudo); fi
  "${sudo[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends \
    "${missing[@]}"
}
