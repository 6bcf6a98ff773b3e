# Sourced by the assembler tests. `need PROGRAM...` returns when every program is installed;
# otherwise the test is skipped (status 77), except with CI=true, where that fails.
need() {
  for program in "$@"; do
    if ! command -v "$program" >/dev/null 2>&1; then
      if [ "${CI:-}" = "true" ]; then
        echo "FAIL: $program is not installed (scripts/install-deps.sh installs it)" >&2
        exit 1
      fi
      echo "SKIP: $program is not installed" >&2
      exit 77
    fi
  done
}
