#!/usr/bin/env bash
# Runs a command with HOME and the per-user XDG folders in a fresh private folder, removed
# afterwards, so that a test of the game never touches the user's files.
set -u
home="$(mktemp -d "${TMPDIR:-/tmp}/kick-test-home-XXXXXX")" || exit 1
trap 'rm -rf "$home"' EXIT
export HOME="$home" XDG_DATA_HOME="$home/.local/share" XDG_CONFIG_HOME="$home/.config" \
       XDG_STATE_HOME="$home/.local/state" XDG_CACHE_HOME="$home/.cache" XDG_DOCUMENTS_DIR="$home/Documents"
"$@"
