#!/usr/bin/env bash
# Builds the fuzz targets of tests/fuzz with clang (libFuzzer, address and
# undefined-behaviour checks) in build-fuzz/ (or $CANTABOX_FUZZ_BUILD_DIR)
# and runs each for SECONDS (default 10) from its seeds, one after another.
#
#   tools/fuzz.sh [SECONDS] [TARGET...]
#
# New inputs gather in build-fuzz/corpus/TARGET; an input that crashes a
# target, or breaks a property it checks, is kept as
# build-fuzz/findings/TARGET/crash-* and the script exits with 1.
# CANTABOX_FUZZ_SEED fixes libFuzzer's random seed (test.sh's short run).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${CANTABOX_FUZZ_BUILD_DIR:-$root/build-fuzz}"
seconds="${1:-10}"
shift || true

"$root/tools/install-deps.sh"
if [ ! -f "$build/CMakeCache.txt" ]; then
    launcher=()
    if command -v ccache >/dev/null; then
        launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
    fi
    # Line tables only (-g1): the sanitizers' reports still name files and lines.
    cmake -S "$root" -B "$build" -G Ninja -DCANTABOX_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" \
        -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 "${launcher[@]}" >/dev/null
fi
cmake --build "$build" --parallel "${CANTABOX_JOBS:-$(nproc)}"

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    # The targets that tests/fuzz builds, in its order.
    while read -r name; do
        targets+=("$name")
    done < <(sed -n 's/^cantabox_fuzz_target(\([a-z0-9_]*\) .*/\1/p' "$root/tests/fuzz/CMakeLists.txt")
fi

# Seeds: the text files of tests/fuzz/seeds, and a few binary ones made here.
make_seeds() {
    local corpus="$1" name="$2"
    if [ -d "$root/tests/fuzz/seeds/$name" ]; then
        cp "$root/tests/fuzz/seeds/$name"/* "$corpus"/
    fi
    tag() { printf 'TAG%-30s%-30s%-30s1999%-28s\0\007\021' 'Waterloo' 'ABBA' 'Waterloo' 'Eurovision'; }
    case "$name" in
    fuzz_id3v1)
        { head -c 200 /dev/zero; tag; } >"$corpus/tagged"
        printf 'Title\0Artist\0Album\0002001\0Comment\0007\0\022' >"$corpus/fields"
        ;;
    fuzz_row_derivation)
        { printf 'ABBA - Waterloo.mp3\0MUSIC\0MP3\0'; head -c 300 /dev/zero; tag; } >"$corpus/tagged"
        printf "Queen - Don't Stop.mp3\0Disk 1\0MP3\0no tag" >"$corpus/named"
        { printf 'Intro.MP3\0\0MP3\0ID3\003\0\0\0\0\0\037TIT2\0\0\0\006\0\0\0Hello'; head -c 300 /dev/zero; } >"$corpus/id3v2"
        ;;
    esac
}

failed=0
for name in "${targets[@]}"; do
    corpus="$build/corpus/$name"
    findings="$build/findings/$name"
    mkdir -p "$corpus" "$findings"
    make_seeds "$corpus" "$name"
    echo "== $name: ${seconds}s" >&2
    seed=()
    if [ -n "${CANTABOX_FUZZ_SEED:-}" ]; then
        seed=(-seed="$CANTABOX_FUZZ_SEED")
    fi
    if ! "$build/fuzz/$name" -max_total_time="$seconds" -print_final_stats=1 -timeout=10 -rss_limit_mb=2048 \
        "${seed[@]}" -artifact_prefix="$findings/" "$corpus" 2>"$build/$name.log"; then
        tail -n 40 "$build/$name.log" >&2
        failed=1
    fi
    grep -E '^stat::number_of_executed_units|^stat::new_units_added' "$build/$name.log" | tr '\n' ' ' >&2
    echo >&2
done
exit "$failed"
