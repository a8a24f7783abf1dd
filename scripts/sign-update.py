#!/usr/bin/env python3
"""Builds a signed program version package for "Wyślij wersję".

sign-update.py KEY PROGRAM VERSION ARCHIVE OUTPUT
  KEY      the publisher's Ed25519 private key, 32 raw bytes (keep it off the
           sources; its public half is the key the program carries)
  ARCHIVE  tar.gz of the program's files, unpacked beside the running version
"""
import sys

from cryptography.hazmat.primitives.asymmetric.ed25519 import Ed25519PrivateKey


def main(argv):
    if len(argv) != 6:
        sys.exit(__doc__)
    key_path, program, version, archive_path, output = argv[1:]
    if not all(part.isdigit() for part in version.split(".")):
        sys.exit("the version is numbers with dots between them: " + version)
    with open(key_path, "rb") as f:
        key = Ed25519PrivateKey.from_private_bytes(f.read())
    with open(archive_path, "rb") as f:
        archive = f.read()
    body = b"SZKPKG1\nPROGRAM " + program.encode() + b"\nWERSJA " + version.encode() + b"\n\n" + archive
    with open(output, "wb") as f:
        f.write(body + key.sign(body))


if __name__ == "__main__":
    main(sys.argv)
