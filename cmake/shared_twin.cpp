// A shared library needs a source of its own; its code comes from the
// static library it is made from.
