# Shared by ./run and ./test: installs the Debian packages the build needs when any is
# missing, then configures and builds the project in Release mode into build/.
set -euo pipefail

VELANDORIA_PACKAGES=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-svg-dev qt6-charts-dev libgl-dev libqt6sql6-sqlite
  libicu-dev libbrotli-dev libharfbuzz-dev libbenchmark-dev
  libfontconfig-dev fontconfig fonts-dejavu-core
  desktop-file-utils appstream dbus-daemon dpkg-dev
  xvfb xdotool dbus-x11 weston qt6-wayland
  debootstrap lintian imagemagick
)

velandoria_install_packages() {
  local missing=()
  for package in "${VELANDORIA_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$package")
    fi
  done
  if [ ${#missing[@]} -eq 0 ]; then
    return
  fi
  echo "Installing: ${missing[*]}"
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
  fi
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
}

# VELANDORIA_WERROR=ON (as CI sets it) turns the compiler's warnings into errors.
velandoria_configure() {
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELANDORIA_WERROR="${VELANDORIA_WERROR:-OFF}"
}

# Any arguments name the targets to build; without, everything.
velandoria_build() {
  velandoria_configure
  cmake --build build --parallel "$(nproc)" ${1:+--target "$@"}
}
