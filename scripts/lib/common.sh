# Shared by scripts/play and scripts/test: installs the Debian packages the build needs (only those
# missing, quietly) and configures a build folder.

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

PACKAGES=(
    cmake ninja-build g++ pkg-config
    libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
    nlohmann-json3-dev libsqlite3-dev libcli11-dev libcairo2-dev libjpeg-dev fonts-dejavu-core
    googletest libgtest-dev libgmock-dev libbenchmark-dev liblzf-dev clang-format
    desktop-file-utils appstream man-db xvfb x11-utils dpkg-dev
)

install_missing_packages() {
    local missing=()
    for package in "${PACKAGES[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$package")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing missing packages: ${missing[*]}"
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        if ! command -v sudo >/dev/null; then
            echo "error: packages missing (${missing[*]}) and no sudo to install them" >&2
            exit 1
        fi
        sudo=(sudo)
    fi
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
        "${missing[@]}" >/dev/null
}

# configure_build DIR ARGS...: configures DIR with Ninja unless it is already configured.
configure_build() {
    local dir=$1
    shift
    if [ ! -f "$dir/build.ninja" ]; then
        cmake -S "$ROOT" -B "$dir" -G Ninja "$@" >/dev/null
    fi
}

# Parallel jobs: JOBS sets both the build's and the tests'; else CMAKE_BUILD_PARALLEL_LEVEL (the
# build) and CTEST_PARALLEL_LEVEL (the tests), as CMake and CTest read them; else every core.
jobs_from() {
    local value=${JOBS:-${1:-}}
    if [ -z "$value" ]; then
        nproc 2>/dev/null || echo 2
    elif [[ "$value" =~ ^[1-9][0-9]*$ ]]; then
        echo "$value"
    else
        echo "error: JOBS, CMAKE_BUILD_PARALLEL_LEVEL and CTEST_PARALLEL_LEVEL take a number of jobs, not '$value'" >&2
        exit 2
    fi
}

build_jobs() {
    jobs_from "${CMAKE_BUILD_PARALLEL_LEVEL:-}"
}

test_jobs() {
    jobs_from "${CTEST_PARALLEL_LEVEL:-}"
}

# build DIR: builds DIR, showing the compiler's messages and the failed steps only when the build
# fails (the whole log stays in DIR/build.log).
build() {
    local dir=$1
    local jobs
    jobs=$(build_jobs)
    echo "Building $(realpath --relative-to="$ROOT" "$dir") with $jobs jobs"
    if ! cmake --build "$dir" -j "$jobs" >"$dir/build.log" 2>&1; then
        grep -v '^\[[0-9]*/[0-9]*\] ' "$dir/build.log" >&2 || true
        echo "error: the build failed (the whole log: $dir/build.log)" >&2
        exit 1
    fi
}
