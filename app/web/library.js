// JavaScript the browser build's program links (--js-library).
mergeInto(LibraryManager.library, {
  // The type of the exception being handled, which the game names when it logs one it caught.
  // libc++abi answers this itself; emscripten's JavaScript exceptions keep the caught ones here.
  __cxa_current_exception_type__deps: ['$exceptionCaught'],
  __cxa_current_exception_type: function () {
    if (!exceptionCaught.length) {
      return 0;
    }
    return exceptionCaught[exceptionCaught.length - 1].get_exception_info().get_type();
  },
});
