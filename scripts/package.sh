#!/usr/bin/env bash
# Builds the Debian package brinmora_<version>_amd64.deb into the folder given
# as $1 (default: the repository's top folder) and checks it with lintian.
# The build is a Release build without tests into build-deb/, with Debian's
# hardening flags; the dependencies come from dpkg-shlibdeps.
#
#   bash scripts/package.sh [--from BUILD-FOLDER] [OUT-FOLDER]
#   apt install ./brinmora_*.deb
#
# --from packages an existing build folder as it is (quicker while
# developing; the binaries are stripped either way).
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
build="$source_dir/build-deb"
fresh=1
if [ "${1:-}" = "--from" ]; then
  build=$(realpath "$2")
  fresh=0
  shift 2
fi
out=$(realpath -m "${1:-$source_dir}")
cd "$source_dir"
bash scripts/setup.sh >/dev/null

if [ "$fresh" = 1 ]; then
  launcher=()
  if command -v ccache >/dev/null 2>&1; then
    launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  fi
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
    -DBRINMORA_TESTS=OFF -DBRINMORA_BENCH=OFF "${launcher[@]}" \
    -DCMAKE_C_FLAGS="$(dpkg-buildflags --get CFLAGS) $(dpkg-buildflags --get CPPFLAGS)" \
    -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)" \
    -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >/dev/null
fi
targets=(brinmora brinmora-render brinmora_documents brinmora_man_pages)
# The PNG icons are drawn when rsvg-convert was found at configure time.
if [[ "$(cmake --build "$build" --target help)" == *brinmora_icons* ]]; then targets+=(brinmora_icons); fi
cmake --build "$build" --parallel "$(nproc)" --target "${targets[@]}"
rm -f "$build"/brinmora_*_amd64.deb
(cd "$build" && cpack -G DEB -D CPACK_PACKAGING_INSTALL_PREFIX=/usr >/dev/null)

deb=$(ls "$build"/brinmora_*_amd64.deb)
mkdir -p "$out"
cp "$deb" "$out/"
deb="$out/$(basename "$deb")"
echo "package: $deb"
dpkg-deb --field "$deb" Depends
if command -v lintian >/dev/null 2>&1; then
  # Errors fail the build; warnings are listed.
  lintian --tag-display-limit 0 --display-info --fail-on error "$deb"
fi
