# Sourced by the other scripts: installs the Debian packages a step needs,
# only those that are missing, as root or through sudo.

BUILD_PACKAGES="build-essential cmake ninja-build pkg-config libsdl2-dev libpng-dev zlib1g-dev
libcli11-dev libfreetype-dev libx11-dev fonts-pc nlohmann-json3-dev libavformat-dev libavcodec-dev libswscale-dev
libavutil-dev nasm mtools"
TEST_PACKAGES="googletest libgtest-dev xvfb xauth x11-xkb-utils xdotool openbox libgl1-mesa-dri dosbox ffmpeg imagemagick clang
libclang-rt-14-dev python3 dpkg-dev man-db libxfixes-dev qemu-system-x86"
# The web page: the compiler, and the browser its tests drive.
WEB_BUILD_PACKAGES="emscripten python3"
WEB_TEST_PACKAGES="chromium chromium-driver python3-selenium"
# scripts/release: the archives and the package; the release check compares
# two builds and checks the package.
RELEASE_PACKAGES="zip dpkg-dev"
RELEASE_TEST_PACKAGES="unzip lintian diffoscope-minimal"

ensure_packages() {
    local missing=()
    local package
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$package")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0

    local as_root=()
    if [ "$(id -u)" -ne 0 ]; then
        if ! command -v sudo >/dev/null 2>&1; then
            echo "cobalt: missing packages (${missing[*]}) and no sudo to install them" >&2
            exit 1
        fi
        as_root=(sudo)
    fi
    echo "Installing ${missing[*]}" >&2
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

job_count() {
    nproc 2>/dev/null || echo 2
}
