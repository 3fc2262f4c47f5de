# Shared by the packaging tests: counted failures, and the tools they cannot go without.

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# need COMMAND PACKAGE: ends the test when COMMAND is missing.
need() {
    command -v "$1" >/dev/null || {
        echo "FAIL: $1 is missing (Debian package $2; scripts/install-deps.sh installs it)" >&2
        exit 1
    }
}

# finish WHAT: exits with the verdict of every check.
finish() {
    if [ "$failures" -ne 0 ]; then
        echo "$failures check(s) failed" >&2
        exit 1
    fi
    echo "$1 checked"
}
