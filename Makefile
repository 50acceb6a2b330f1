# make run: install what is missing, build, play. make test: the same, then every test.
JOBS := $(shell nproc 2>/dev/null || echo 4)
BUILD := build
SAN_BUILD := build-sanitize

.PHONY: deps configure build run test test-sanitize bench contact-sheet clean

deps:
	@bash tools/install-deps

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@./$(BUILD)/quorvane

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-sanitize: deps
	@cmake -S . -B $(SAN_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVANE_SANITIZE=ON >/dev/null
	@cmake --build $(SAN_BUILD) -j $(JOBS)
	@cd $(SAN_BUILD) && ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
		ctest --output-on-failure -j $(JOBS)

bench: build
	@for b in $(BUILD)/bench/*; do [ -x "$$b" ] && "$$b"; done

contact-sheet: build
	@cmake --build $(BUILD) --target contact-sheet

clean:
	@rm -rf $(BUILD) $(SAN_BUILD)
