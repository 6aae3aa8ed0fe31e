// dup() and dup2() for the test suites under node (linked with --js-library). This emscripten
// duplicates a descriptor by opening its path again: a standard stream has no path under
// NODERAWFS, a file made by mkstemp opens again with O_EXCL and fails, and dup2 closes node's
// own stdout before it fails. gtest's capture of stdout and stderr needs both calls; here a
// duplicate shares its node descriptor, which is closed with the last descriptor using it.
mergeInto(LibraryManager.library, {
  $nodeDescriptorUsers: {},

  $shareStream__deps: ['$nodeDescriptorUsers'],
  $shareStream: function(stream, fd) {
    if (stream.nfd !== undefined) {
      nodeDescriptorUsers[stream.nfd] = (nodeDescriptorUsers[stream.nfd] || 1) + 1;
    }
    return fd === undefined ? FS.createStream(stream).fd : FS.createStream(stream, fd, fd).fd;
  },

  $closeShared__deps: ['$nodeDescriptorUsers'],
  $closeShared: function(stream) {
    // A stream of emscripten's own (a pipe) has no node descriptor and closes as before.
    var users = stream.nfd === undefined ? 1 : nodeDescriptorUsers[stream.nfd] || 1;
    if (users > 1) {
      nodeDescriptorUsers[stream.nfd] = users - 1;
      FS.closeStream(stream.fd);
      return;
    }
    delete nodeDescriptorUsers[stream.nfd];
    FS.close(stream);
  },

  __syscall_dup__deps: ['$shareStream'],
  __syscall_dup: function(fd) {
    return shareStream(SYSCALLS.getStreamFromFD(fd));
  },

  __syscall_dup3__deps: ['$shareStream', '$closeShared'],
  __syscall_dup3: function(fd, suggestFD, flags) {
    var stream = SYSCALLS.getStreamFromFD(fd);
    if (stream.fd === suggestFD) return -{{{ cDefine('EINVAL') }}};
    var replaced = FS.getStream(suggestFD);
    if (replaced) closeShared(replaced);
    return shareStream(stream, suggestFD);
  },

  fd_close__deps: ['$closeShared'],
  fd_close: function(fd) {
    try {
      closeShared(SYSCALLS.getStreamFromFD(fd));
      return 0;
    } catch (e) {
      if (typeof FS == 'undefined' || !(e instanceof FS.ErrnoError)) throw e;
      return e.errno;
    }
  },
});
