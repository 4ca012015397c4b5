// The precompiled header of the tests is built with this file; it holds
// nothing of its own.
