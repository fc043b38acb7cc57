# The Windows program: filled in below.
