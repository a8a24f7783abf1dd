#!/usr/bin/python3
"""Reads one accepted message (an .eml file) with Python's own mail parser and
prints its content type, then one line for each part that is no multipart:
its content type, disposition, file name and decoded bytes in hex, separated
by tabs."""
import email
import email.policy
import sys

with open(sys.argv[1], "rb") as f:
    message = email.message_from_binary_file(f, policy=email.policy.default)
print(message.get_content_type())
for part in message.walk():
    if part.is_multipart():
        continue
    data = part.get_payload(decode=True) or b""
    print("\t".join([part.get_content_type(), part.get_content_disposition() or "",
                     part.get_filename() or "", data.hex()]))
