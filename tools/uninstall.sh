#!/usr/bin/env bash
# Removes what one `cmake --install` wrote, from its manifest (which lists the files without
# DESTDIR), and the folders that leaves empty under share/vornel; folders shared with other
# programs (bin, applications, the icon theme) stay.
#   uninstall.sh <install_manifest.txt> [DESTDIR]
set -euo pipefail
manifest=$1
destdir=${2:-}
[ -f "$manifest" ] || { echo "Nothing to uninstall: no $manifest (was make install run from this build?)"; exit 1; }

while IFS= read -r file || [ -n "$file" ]; do
  [ -n "$file" ] && rm -fv -- "$destdir$file"
done <"$manifest"
sed -n 's|^\(.*/vornel\)/.*|\1|p' "$manifest" | sort -u | while IFS= read -r folder; do
  if [ -d "$destdir$folder" ]; then find "$destdir$folder" -depth -type d -empty -delete; fi
done
rm -f -- "$manifest"
