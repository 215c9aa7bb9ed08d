#!/bin/sh
# Starts the program from a folder of the user's own. The program keeps its
# three data files beside itself and finds its folder through its own file, so
# each user gets a copy of it in $XDG_DATA_HOME/filefinder (a link would lead
# back to /usr/lib, where a user cannot write). The copy is refreshed whenever
# the installed program differs from it, after an upgrade for example; the data
# files next to it are the user's and are never touched here.
set -eu
# /usr/lib/filefinder/filefinder when installed; found from this script's own
# place, so that an unpacked package runs its own program.
program=$(dirname "$(readlink -f "$0")")/../lib/filefinder/filefinder

data_home=${XDG_DATA_HOME:-}
case $data_home in
  /*) ;;
  *)  # unset, empty or relative: the default, as the XDG rules say
      [ -n "${HOME:-}" ] || { echo "filefinder: HOME is not set" >&2; exit 1; }
      data_home=$HOME/.local/share ;;
esac
folder=$data_home/filefinder
mkdir -p "$folder"

if ! cmp -s "$program" "$folder/filefinder"; then
  # Copied under a name of its own and renamed over the old one, so that two
  # starts at once never run a half-written program.
  cp "$program" "$folder/.filefinder.$$"
  chmod 755 "$folder/.filefinder.$$"
  mv -f "$folder/.filefinder.$$" "$folder/filefinder"
fi
exec "$folder/filefinder" "$@"
