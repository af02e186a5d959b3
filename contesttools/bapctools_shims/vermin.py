# For BAPCtools on Debian, which has no vermin: BAPCtools imports it to check
# the Python version a testing tool needs, and these packages have no testing
# tool.  Empty, so that any use of it fails loudly.
