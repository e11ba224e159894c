#!/usr/bin/env bash
# Signs a file for the on-line update, whatever its kind: an index table (IndNNNN.md_), the report
# layout (Zev7kq.rp_) or the program (ZEV7KQ.EX_). Writes <signed> as the file's bytes, a detached CMS
# signature (DER) over them, the signature's length (4 bytes, big-endian) and the mark "ZEVASSIN".
# The program and the update applier accept a download only with this signature, checked against the
# signer certificate's SHA-256 fingerprint set at build time with -DZEV_ASSINANTE_SHA256=...
# (openssl x509 -in <certificate> -noout -fingerprint -sha256); they install the file's bytes alone.
# Usage: assina-arquivo.sh <file> <private key> <certificate> <signed file>
set -euo pipefail
if [ $# -ne 4 ]; then
  echo "usage: $0 <file> <private key> <certificate> <signed file>" >&2
  exit 2
fi
file=$1 key=$2 cert=$3 out=$4
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
openssl cms -sign -binary -md sha256 -in "$file" -signer "$cert" -inkey "$key" -outform DER -out "$tmp/sig"
n=$(stat -c %s "$tmp/sig")
{
  cat "$file" "$tmp/sig"
  printf "$(printf '\\%03o\\%03o\\%03o\\%03o' $((n >> 24 & 255)) $((n >> 16 & 255)) $((n >> 8 & 255)) $((n & 255)))"
  printf 'ZEVASSIN'
} >"$tmp/signed"
mv "$tmp/signed" "$out"
