// Replaced by this area's first source.
