#!/bin/sh
# check-exports.sh LAYER SEAMS MODULE...: every symbol the platform layer's
# shared form LAYER exports is called by one of the MODULEs, or is a member
# of a class whose members they call, or of one of the SEAMS (class names,
# comma-separated), the classes exported whole for code that substitutes
# their calls. Prints the
# others and fails when there are any. Typeinfo and vtables, read-only data
# that nothing calls, are left out.
set -eu
layer=$1
seams=$(printf '%s\n' "$2" | tr ',' '\n' | sed 's/$/::/')
shift 2
exported=$(nm -D --defined-only "$layer" | awk '{print $3}' | grep -v '^_ZT[ISV]' | c++filt | sort -u)
imported=$(for module in "$@"; do nm -D --undefined-only "$module"; done | awk '{print $2}' | c++filt | sort -u)
classes=$( (printf '%s\n' "$seams"; printf '%s\n' "$imported" | sed -n 's/^\(platform::[A-Za-z]*\)::.*/\1::/p; s/^\(typeinfo\|vtable\) for \(platform::[A-Za-z]*\)$/\2::/p') | sort -u)
extra=$(printf '%s\n' "$exported" | while IFS= read -r symbol; do
    printf '%s\n' "$imported" | grep -qxF -- "$symbol" && continue
    owner=$(printf '%s\n' "$symbol" | sed -n 's/^\(platform::[A-Za-z]*::\).*/\1/p; s/^\(typeinfo\|vtable\) for \(platform::[A-Za-z]*\)$/\2::/p')
    [ -n "$owner" ] && printf '%s\n' "$classes" | grep -qxF -- "$owner" && continue
    printf '%s\n' "$symbol"
done)
if [ -n "$extra" ]; then
    echo "Exported, but called by none of $*:"
    printf '%s\n' "$extra"
    exit 1
fi
echo "$(printf '%s\n' "$exported" | wc -l) exports, each one called"
