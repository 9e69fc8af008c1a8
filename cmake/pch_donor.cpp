// The one source of a precompiled-header donor target: the target exists to
// build its header set once, for the targets that reuse it.
